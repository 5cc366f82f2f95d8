# The horse reveal: the treasure box, ten prize cards, the single prize,
# the close button and the prize message.
panel IT_03800 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite WI_03800 sprite=treasure_box pos=0,40,0
    +clips clips=treasure_drop_ani02:0.8,treasure_vibrate_ani02:0.6,treasure_ani02:1.2,treasure_ani02a:1,treasure_ani02_out:0.5,treasure_ani02a_out:0.5
  button BU_03801 pos=0,40,0 active=false
    +collider size=300,300,0
  sprite WI_03801 pos=-360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03802 pos=-180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03803 pos=0,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03804 pos=180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03805 pos=360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03806 pos=-360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03807 pos=-180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03808 pos=0,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03809 pos=180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite WI_03810 pos=360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front atlas=horse_icon_atlas sprite=icon_1
        sprite icon01 sprite=CO_0024
  sprite PN_03801 atlas=horse_icon_atlas sprite=icon_1 pos=0,-200,0
  label LA_03801 pos=0,-260,0
  button BU_03802 pos=440,270,0 active=false
    +collider size=60,60,0
  panel IT_03801 scale=0,0,0 active=false
    +tweenScale from=0,0,0 to=1,1,1 duration=0.2
    sprite PN_03803 sprite=prize_msg_bg
    button BU_03803 pos=0,-150,0
      +collider size=200,80,0
