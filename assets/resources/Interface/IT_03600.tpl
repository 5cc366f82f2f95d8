# The lucky-draw menu: the four pools on the pages of the carousel UI_03600,
# paged by buttons 3601 and 3602. The carousel stands in the holder TR_03600
# so that its moves while paging stay within the panel's reach.
panel IT_03600 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_03600 sprite=treasure_title_bg pos=0,270,0
  button BU_03600 pos=440,270,0
    +collider size=60,60,0
  button BU_03601 pos=-440,0,0
    +collider size=60,100,0
  button BU_03602 pos=440,0,0
    +collider size=60,100,0
  node TR_03600 pos=-450,0,0
    scrollview UI_03600 pos=450,0,0 movement=horizontal
      +panel clip=0,0 view=300,440
      +center
      widget WI_03601 pos=0,0,0
        label LA_03601 pos=0,180,0
        widget WI_03602
          label LA_03602 pos=0,60,0
        widget WI_03603 active=false
          sprite PN_03603 sprite=treasure_sp_bg pos=0,60,0
          label LA_03605 pos=0,60,0
        button BU_03603 pos=-70,-150,0
          +collider size=130,80,0
          label LA_03603
        button BU_03604 pos=70,-150,0
          +collider size=130,80,0
          label LA_03604
      widget WI_03611 pos=300,0,0
        label LA_03611 pos=0,180,0
        widget WI_03612
          label LA_03612 pos=0,60,0
        widget WI_03613 active=false
          sprite PN_03613 sprite=treasure_sp_bg pos=0,60,0
          label LA_03615 pos=0,60,0
        button BU_03611 pos=-70,-150,0
          +collider size=130,80,0
          label LA_03613
        button BU_03612 pos=70,-150,0
          +collider size=130,80,0
          label LA_03614
      widget WI_03621 pos=600,0,0
        label LA_03621 pos=0,180,0
        widget WI_03622
          label LA_03622 pos=0,60,0
        widget WI_03623 active=false
          sprite PN_03623 sprite=treasure_sp_bg pos=0,60,0
          label LA_03625 pos=0,60,0
        button BU_03621 pos=-70,-150,0
          +collider size=130,80,0
          label LA_03623
        button BU_03622 pos=70,-150,0
          +collider size=130,80,0
          label LA_03624
      widget WI_03631 pos=900,0,0
        label LA_03631 pos=0,180,0
        widget WI_03632
          label LA_03632 pos=0,60,0
        widget WI_03633 active=false
          sprite PN_03633 sprite=treasure_sp_bg pos=0,60,0
          label LA_03635 pos=0,60,0
        button BU_03631 pos=-70,-150,0
          +collider size=130,80,0
          label LA_03633
        button BU_03632 pos=70,-150,0
          +collider size=130,80,0
          label LA_03634
