# The battle reward page: the banner and the prizes by place.
panel IT_17300 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_17320 active=false
    sprite PN_17321 sprite=table_purple
  widget WI_17330 active=false
    sprite PN_17331 sprite=table_championship
  widget WI_17301 pos=0,200,0
    uitexture TE_17301 width=480 height=160
  widget WI_17310 pos=0,15,0
    scrollview SV_17310 movement=vertical
      +panel clip=0,0 view=700,360
      sprite PN_17311P sprite=table_title active=false
        label LA_17311
      sprite PN_17312P sprite=table_item active=false
        sprite PN_17313 sprite=eq_000 pos=-250,0,0
        label LA_17312 pos=0,0,0
        sprite PN_17320 sprite=frame_purple active=false
        sprite PN_17330 sprite=frame_blue active=false
  button BU_17300 pos=-560,300,0
    +collider size=80,40,0
