-- LÖVE's two usual ways to draw many sprites, the scene of ../Scene.h:
--   draw:  love.graphics.draw per ball (LÖVE joins them into batches itself);
--   batch: one SpriteBatch whose sprites are set again every frame, drawn with one call.
-- Arguments: COUNT FRAMES MODE. Prints the CPU (os.clock: the whole process) and wall time per
-- frame over FRAMES after the warm-up, then quits.
local WIDTH, HEIGHT, SIDE = 1024, 768, 64
local FRAME, TRAVEL, TURN = 1 / 60, 40, 90

local function startX(i) return i * 37 % (WIDTH - SIDE) + SIDE / 2 end
local function startY(i) return i * 53 % (HEIGHT - SIDE) + SIDE / 2 end
local function offsetAt(time)
  local phase = math.fmod(time, 2)
  return (phase < 1 and phase or 2 - phase) * TRAVEL
end
local function radiansAt(i, time) return math.rad(i % 360 + time * TURN) end

local function ball()
  local data = love.image.newImageData(SIDE, SIDE)
  data:mapPixel(function(x, y)
    local dx, dy = x - SIDE / 2 + 0.5, y - SIDE / 2 + 0.5
    local inside = dx * dx + dy * dy < SIDE * SIDE / 4
    return (255 - x * 2) / 255, (120 + y) / 255, 90 / 255, inside and 230 / 255 or 0
  end)
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")
  return image
end

function love.run()
  local args = love.arg.parseGameArguments(arg)
  local count, frames, mode = tonumber(args[1]) or 2000, tonumber(args[2]) or 300, args[3] or "draw"
  if mode ~= "draw" and mode ~= "batch" then
    io.stderr:write("love: MODE is draw or batch\n")
    return function() return 2 end
  end
  local image = ball()
  local batch
  if mode == "batch" then
    batch = love.graphics.newSpriteBatch(image, count, "stream")
    for i = 0, count - 1 do batch:add(0, 0) end
  end
  local half = SIDE / 2
  local warmup = math.max(3, math.min(60, math.floor(frames / 2)))
  local function frame(time)
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return true end
    end
    local offset = offsetAt(time)
    love.graphics.origin()
    love.graphics.clear(0, 0, 0, 1)
    if batch then
      for i = 0, count - 1 do
        batch:set(i + 1, startX(i) + offset, startY(i), radiansAt(i, time), 1, 1, half, half)
      end
      love.graphics.draw(batch)
    else
      for i = 0, count - 1 do
        love.graphics.draw(image, startX(i) + offset, startY(i), radiansAt(i, time), 1, 1, half, half)
      end
    end
    love.graphics.present()
  end

  local time, done, startCpu, startWall = 0, 0, 0, 0
  return function()
    time = time + FRAME
    if frame(time) then return 0 end
    done = done + 1
    if done == warmup then
      startCpu, startWall = os.clock(), love.timer.getTime()
    elseif done == warmup + frames then
      io.write(string.format("cpu_ms %.4f wall_ms %.4f\n", (os.clock() - startCpu) * 1e3 / frames,
                             (love.timer.getTime() - startWall) * 1e3 / frames))
      io.stdout:flush()
      return 0
    end
  end
end
