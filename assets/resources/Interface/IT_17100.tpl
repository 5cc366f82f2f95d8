# The personal battle menu: banner, description, standing and the ways on.
panel IT_17100 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_17100 active=false
    sprite PN_17100 sprite=table_purple pos=200,0,0
  widget WI_17110 active=false
    sprite PN_17110 sprite=table_championship pos=200,0,0
  uitexture TE_17101 pos=-200,120,0 width=480 height=160
  sprite PN_17102 sprite=race_title_017 pos=-200,120,0 active=false
  label LA_17107 pos=-200,-40,0
  label LA_17101 pos=250,150,0
  label LA_17102 pos=250,100,0
  label LA_17103 pos=250,50,0
  label LA_17104 pos=250,0,0
  label LA_17105 pos=250,-50,0
  label LA_17106 pos=250,-100,0
  button BU_17101 pos=-350,-220,0
    +collider size=120,50,0
  button BU_17102 pos=-350,-220,0
    +collider size=120,50,0
  button BU_17103 pos=-200,-220,0
    +collider size=120,50,0
  button BU_17104 pos=-50,-220,0
    +collider size=120,50,0
  button BU_17105 pos=300,-220,0
    +collider size=160,60,0
  button BU_17106 pos=100,-220,0
    +collider size=120,50,0
  button BU_17107 pos=100,-220,0
    +collider size=120,50,0
