# Stub panel of form 4000, made under the interface camera when its form has none.
panel IT_04000 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
