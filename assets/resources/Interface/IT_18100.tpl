# The group battle menu: banner, ended mark, description, the group's standing
# and the ways to the pages; 18102 (result) and 18106 (sign-up) share a place.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18100 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18100 sprite=table_championship pos=200,0,0
  uitexture TE_18101 pos=-200,120,0 width=480 height=160
  sprite PN_18102 sprite=race_title_017 pos=-200,120,0 active=false
  label LA_18107 pos=-200,-40,0
  label LA_18101 pos=250,150,0
  label LA_18102 pos=250,100,0
  label LA_18103 pos=250,50,0
  label LA_18104 pos=250,0,0
  label LA_18105 pos=250,-50,0
  label LA_18106 pos=250,-100,0
  button BU_18101 pos=-350,-220,0
    +collider size=120,50,0
  button BU_18102 pos=-200,-220,0
    +collider size=120,50,0
  button BU_18103 pos=-50,-220,0
    +collider size=120,50,0
  button BU_18104 pos=100,-220,0
    +collider size=120,50,0
  button BU_18105 pos=300,-220,0
    +collider size=160,60,0
  button BU_18106 pos=-200,-220,0
    +collider size=120,50,0
  button BU_18107 pos=300,-160,0 active=false
