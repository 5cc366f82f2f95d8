# The big tree C of the first course, made on devices with memory to spare.
node BigTreeC_gp
  node trunk
  node crown pos=0,6,0
