# The battle target page: the points targets and the target reached.
panel IT_17200 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  scrollview SV_17200 pos=0,-65,0 movement=vertical
    +panel clip=0,0 view=700,300
    sprite PN_17201P sprite=table_title active=false
      label LA_17202
    sprite PN_17202P sprite=table_item active=false
      sprite PN_17203 sprite=eq_000 pos=-250,0,0
      label LA_17203 pos=0,0,0
  scrollview SV_17201 pos=0,-223,0 movement=vertical
    +panel clip=0,0 view=700,140
    panel IT_17201 active=false
      label LA_17221 pos=-250,60,0
      sprite PN_17222P sprite=table_item active=false
        sprite PN_17223 sprite=eq_000 pos=-250,0,0
        label LA_17223 pos=0,0,0
  button BU_17200 pos=-560,300,0
    +collider size=80,40,0
