# The group battle records: a name, a date, a group with its logo and counters.
# Inactive until its form opens (the main map makes it at scale 1).
panel IT_18600 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18600 sprite=table_championship
  scrollview SV_18610 pos=0,-30,0 movement=vertical
    +panel clip=0,0 view=860,460
    widget WI_18611P active=false
      sprite PN_18610 sprite=row_blue
      label LA_18611 pos=-240,30,0
      label LA_18612 pos=300,30,0
      sprite PN_18612 atlas=community_logo_01_atlas sprite=logo_0001 pos=-360,-30,0
      label LA_18613 pos=-200,-30,0
      label LA_18615 pos=0,-30,0
      label LA_18616 pos=100,-30,0
      label LA_18617 pos=200,-30,0
      label LA_18618 pos=300,-30,0
      label LA_18619 pos=380,-30,0
  button BU_18600 pos=-560,300,0
    +collider size=80,40,0
