# The cash-item reveal: the treasure box, ten prize cards, the single prize,
# the close button and the prize message.
panel IT_04000 scale=0,0,0 active=false
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
  sprite WI_04000 sprite=treasure_box pos=0,40,0
    +clips clips=treasure_drop_ani03:0.8,treasure_vibrate_ani03:0.6,treasure_ani03:1.2,treasure_ani03a:1,treasure_ani03_out:0.5,treasure_ani03a_out:0.5
  button BU_04001 pos=0,40,0 active=false
    +collider size=300,300,0
  sprite WI_04001 pos=-360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04002 pos=-180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04003 pos=0,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04004 pos=180,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04005 pos=360,120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04006 pos=-360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04007 pos=-180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04008 pos=0,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04009 pos=180,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite WI_04010 pos=360,-120,0
    +clips clips=card_reset:0.1,card_open:0.5
    sprite effect sprite=effect_01
      +spriteAnimation prefix=effect_ fps=20
    sprite card_frame sprite=card_frame
      sprite card_back sprite=rare_01
      sprite card_front sprite=item_frame
  sprite PN_04001 sprite=item_frame pos=0,-200,0
  label LA_04001 pos=0,-260,0
  button BU_04002 pos=440,270,0 active=false
    +collider size=60,60,0
  panel IT_04001 scale=0,0,0 active=false
    +tweenScale from=0,0,0 to=1,1,1 duration=0.2
    sprite PN_04003 sprite=prize_msg_bg
    button BU_04003 pos=0,-150,0
      +collider size=200,80,0
