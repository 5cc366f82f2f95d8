# Stub panel of form 3800, made under the interface camera when its form has none.
panel IT_03800 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
