-- A plain window without vsync; no sound, so that only drawing runs.
function love.conf(t)
  t.window.title = "peer love"
  t.window.width = 1024
  t.window.height = 768
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
end
