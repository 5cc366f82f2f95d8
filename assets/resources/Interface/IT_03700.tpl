# The point-item reveal: the treasure box, ten prize cards, the single prize,
# the close button and the prize message.
panel IT_03700 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite WI_03700 sprite=treasure_box pos=0,40,0
    +clips clips=treasure_drop_ani:0.8,treasure_vibrate_ani:0.6,treasure_ani01:1.2,treasure_ani01a:1,treasure_ani01_out:0.5,treasure_ani01a_out:0.5
  button BU_03701 pos=0,40,0 active=false
    +collider size=300,300,0
  sprite WI_03701 pos=-360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03702 pos=-180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03703 pos=0,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03704 pos=180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03705 pos=360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03706 pos=-360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03707 pos=-180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03708 pos=0,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03709 pos=180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_03710 pos=360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite PN_03701 sprite=item_frame pos=0,-200,0
  label LA_03701 pos=0,-260,0
  button BU_03702 pos=440,270,0 active=false
    +collider size=60,60,0
  panel IT_03701 scale=0,0,0 active=false
    +tweenScale from=0,0,0 to=1,1,1 duration=0.2
    sprite PN_03703 sprite=prize_msg_bg
    button BU_03703 pos=0,-150,0
      +collider size=200,80,0
