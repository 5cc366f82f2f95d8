# The group battle results: one row per member with face, level and score.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18400 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18400 sprite=table_championship
  scrollview SV_18400 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_18411P active=false
      sprite PN_18410 sprite=row_blue
      uitexture TE_18411 pos=-360,0,0 width=72 height=72
      label LA_18411 pos=-200,0,0
      label LA_18412 pos=60,0,0
      label LA_18413 pos=300,0,0
  button BU_18400 pos=-560,300,0
    +collider size=80,40,0
