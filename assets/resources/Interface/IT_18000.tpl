# The group battle frame: the battle's name and period, close and help.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18000 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18000 sprite=title_bg1_cyan pos=0,270,0
  label LA_18001 pos=-250,270,0
  label LA_18002 pos=100,270,0
  button BU_18000 pos=440,270,0
    +collider size=60,60,0
  button BU_18001 pos=-440,270,0
    +collider size=60,60,0
