# The derby menu: four heats and the final, each with its countdown and finished mark.
panel IT_18800 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  button BU_18801 pos=-400,60,0
    +collider size=180,200,0
    sprite PN_18801 sprite=finish_mark active=false
      +clips clips=finish_ani:0.8
    progress BA_18801 pos=0,-90,0
    sprite PN_18811 sprite=time_bg pos=0,-60,0 active=false
      label LA_18811
  button BU_18802 pos=-200,60,0
    +collider size=180,200,0
    sprite PN_18802 sprite=finish_mark active=false
      +clips clips=finish_ani:0.8
    progress BA_18802 pos=0,-90,0
    sprite PN_18812 sprite=time_bg pos=0,-60,0 active=false
      label LA_18812
  button BU_18803 pos=0,60,0
    +collider size=180,200,0
    sprite PN_18803 sprite=finish_mark active=false
      +clips clips=finish_ani:0.8
    progress BA_18803 pos=0,-90,0
    sprite PN_18813 sprite=time_bg pos=0,-60,0 active=false
      label LA_18813
  button BU_18804 pos=200,60,0
    +collider size=180,200,0
    sprite PN_18804 sprite=finish_mark active=false
      +clips clips=finish_ani:0.8
    progress BA_18804 pos=0,-90,0
    sprite PN_18814 sprite=time_bg pos=0,-60,0 active=false
      label LA_18814
  button BU_18805 pos=400,60,0
    +collider size=180,200,0
    sprite PN_18805 sprite=finish_mark active=false
      +clips clips=finish_ani:0.8
    sprite PN_18815 sprite=time_bg pos=0,-60,0 active=false
      label LA_18815
  sprite PN_18816 sprite=time_bg pos=400,-20,0 active=false
    label LA_18816
  button BU_18800 pos=440,270,0
    +collider size=60,60,0
  button BU_18806 pos=-300,-240,0
    +collider size=140,50,0
  button BU_18807 pos=0,-240,0
    +collider size=140,50,0
  button BU_18808 pos=300,-240,0
    +collider size=140,50,0
