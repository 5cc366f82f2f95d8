# The battle target page (filled by its own screen later).
panel IT_17200 scale=0,0,0
  +tweenScale from=0,0,0 to=1,1,1 duration=0.2
