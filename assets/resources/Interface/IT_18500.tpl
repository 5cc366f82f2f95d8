# The group battle ranking: one row per group with place badge, logo and counters.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18500 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18500 sprite=table_championship
  scrollview SV_18510 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_18511P active=false
      sprite PN_18510 sprite=row_blue
      sprite PN_18511 sprite=p_0 pos=-380,0,0
      label LA_18511 pos=-380,0,0
      sprite PN_18512 atlas=community_logo_01_atlas sprite=logo_0001 pos=-290,0,0
      label LA_18512 pos=-150,0,0
      label LA_18514 pos=20,0,0
      label LA_18515 pos=110,0,0
      label LA_18516 pos=190,0,0
      label LA_18517 pos=270,0,0
      label LA_18518 pos=360,0,0
  button BU_18500 pos=-560,300,0
    +collider size=80,40,0
