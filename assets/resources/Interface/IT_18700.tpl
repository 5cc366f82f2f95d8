# The derby frame: its title bar; the menu opens inside it.
panel IT_18700 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_18700 sprite=title_bg1_green pos=0,270,0
  sprite PN_18701 sprite=race_title_014 pos=0,270,0
