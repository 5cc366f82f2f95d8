# The group battle prizes: the special item block and the table by placing
# range (headers and item rows copied from their hidden templates).
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18300 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18300 sprite=table_championship
  widget WI_18301 pos=0,200,0
    sprite PN_18301 sprite=eq_000 pos=-250,0,0
    label LA_18302 pos=0,0,0
  widget WI_18310 pos=0,15,0
    scrollview SV_18310 movement=vertical
      +panel clip=0,0 view=700,360
      sprite PN_18311P sprite=table_title active=false
        label LA_18311
      sprite PN_18312P sprite=table_item active=false
        sprite PN_18313 sprite=eq_000 pos=-250,0,0
        label LA_18312 pos=0,0,0
  button BU_18300 pos=-560,300,0
    +collider size=80,40,0
