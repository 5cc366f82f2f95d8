# The personal battle frame: a title widget set for each battle type.
panel IT_17000 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_17000 active=false
    sprite PN_17000 sprite=title_bg1_blue pos=0,270,0
    label LA_17001 pos=-250,270,0
    label LA_17002 pos=100,270,0
    button BU_17000 pos=440,270,0
      +collider size=60,60,0
    button BU_17001 pos=-440,270,0
      +collider size=60,60,0
  widget WI_17010 active=false
    sprite PN_17010 sprite=title_bg1_cyan pos=0,270,0
    label LA_17011 pos=-250,270,0
    label LA_17012 pos=100,270,0
    button BU_17010 pos=440,270,0
      +collider size=60,60,0
    button BU_17011 pos=-440,270,0
      +collider size=60,60,0
