# The ten-draw result: ten cards turned one by one, the prize message and
# the close button.
panel IT_15200 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite PN_15202 sprite=treasure_title_01 pos=0,270,0
  sprite WI_15201 pos=-360,120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15202 pos=-180,120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15203 pos=0,120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15204 pos=180,120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15205 pos=360,120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15206 pos=-360,-120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15207 pos=-180,-120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15208 pos=0,-120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15209 pos=180,-120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  sprite WI_15210 pos=360,-120,0
    +tweenScale from=0.5,0.5,1 to=1,1,1 duration=0.3
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
  button BU_15201 pos=440,270,0
    +collider size=60,60,0
  panel IT_15201 scale=0,0,0 active=false
    +tweenScale from=0,0,0 to=1,1,1 duration=0.2
    sprite PN_15201 sprite=prize_msg_bg
    label LA_15200 pos=0,-60,0
    sprite PN_15200 atlas=horse_icon_atlas sprite=icon_1 pos=0,40,0
    button BU_15202 pos=0,-150,0
      +collider size=200,80,0
