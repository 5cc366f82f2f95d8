# The group battle sign-up: the members' rows (the sign-up switch holds its
# mark under "Animation"), the minutes to the start and the signed-up count.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18200 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18200 sprite=table_championship
  label LA_18201 pos=-300,250,0
  label LA_18202 pos=300,250,0
  scrollview SV_18200 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_18211P active=false
      sprite PN_18210 sprite=row_blue
      uitexture TE_18211 pos=-360,0,0 width=72 height=72
      label LA_18211 pos=-240,20,0
      label LA_18212 pos=-240,-20,0
      label LA_18213 pos=-60,0,0
      label LA_18214 pos=80,0,0
      label LA_18215 pos=220,0,0
      button BU_18211 pos=360,0,0
        +collider size=80,80,0
        node Animation
          sprite PN_18211 sprite=CO_0046 active=false
  button BU_18200 pos=-560,300,0
    +collider size=80,40,0
