# The battle rank page: the owners ranked by battle points.
panel IT_17400 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_17400 active=false
    sprite PN_17403 sprite=table_purple
  widget WI_17410 active=false
    sprite PN_17404 sprite=table_championship
  scrollview SV_17410 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_17411P active=false
      +button
      +collider size=860,84,0
      sprite PN_17401 sprite=row_purple
      sprite PN_17402 sprite=row_blue active=false
      sprite PN_17411 sprite=p_0 pos=-360,0,0
      label LA_17411 pos=-360,0,0
      uitexture TE_17411 pos=-260,0,0 width=72 height=72
      label LA_17412 pos=-100,0,0
      label LA_17413 pos=120,0,0
      label LA_17414 pos=320,0,0
  button BU_17400 pos=-560,300,0
    +collider size=80,40,0
