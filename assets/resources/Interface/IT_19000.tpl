# The derby record: past derby winners, one row each.
panel IT_19000 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  widget WI_19011P active=false
    label LA_18911 pos=-300,40,0
    sprite PN_18911 sprite=icon_0 pos=-360,-20,0
    label LA_18912 pos=300,40,0
    label LA_18913 pos=-200,0,0
    label LA_18914 pos=100,0,0
    label LA_18915 text=-M pos=-200,-40,0
    label LA_18916 pos=0,-40,0
    label LA_18917 pos=220,-40,0
  button BU_19000 pos=-560,300,0
    +collider size=80,40,0
