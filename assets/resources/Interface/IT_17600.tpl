# The battle record page: past battle winners.
panel IT_17600 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_17600 active=false
    sprite PN_17603 sprite=table_purple
  widget WI_17610 active=false
    sprite PN_17604 sprite=table_championship
  scrollview SV_17610 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_17611P active=false
      +button
      +collider size=860,140,0
      sprite PN_17601 sprite=row_purple
      sprite PN_17602 sprite=row_blue active=false
      sprite PN_17611 sprite=n1000 pos=-360,30,0
      label LA_17611 pos=-240,30,0
      label LA_17612 pos=300,30,0
      uitexture TE_17611 pos=-360,-30,0 width=72 height=72
      label LA_17613 pos=-200,-30,0
      label LA_17614 pos=0,-30,0
      label LA_17615 pos=120,-30,0
      label LA_17616 pos=220,-30,0
      label LA_17617 pos=320,-30,0
  button BU_17600 pos=-560,300,0
    +collider size=80,40,0
