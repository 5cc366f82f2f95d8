# The derby prizes: a tab for the heats and one for the final, blocks of place headers and items.
panel IT_18900 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  scrollview SV_18910 pos=0,210,0 movement=vertical
    +panel clip=0,0 view=700,460
    sprite PN_18911P sprite=table_title active=false
      label LA_18911
    sprite PN_18912P sprite=table_item active=false
      sprite PN_18913 sprite=eq_000 pos=-250,0,0
      label LA_18912 pos=0,0,0
  button BU_18901 pos=-420,150,0
    +collider size=120,44,0
  button BU_18902 pos=-420,90,0
    +collider size=120,44,0
  button BU_18900 pos=-560,300,0
    +collider size=80,40,0
