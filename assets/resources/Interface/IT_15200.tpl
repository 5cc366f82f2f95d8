# Stub panel of form 15200, made under the interface camera when its form has none.
panel IT_15200 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
