// SFML's two usual ways to draw many sprites:
//   sprite: one sf::Sprite per ball, moved and turned, drawn with one window.draw each;
//   vertices: one sf::VertexArray of quads rebuilt every frame through each ball's
//             sf::Transform, drawn with one call.
#include <SFML/Graphics.hpp>
#include <cstring>

#include "Scene.h"

// Prepares both ways of drawing, then has peers::measure run one frame lambda that takes the path
// chosen by MODE. Both paths place the balls from the same position and angle functions, so their
// figures compare like with like. MODE has no default here: leaving it out gives an empty string,
// which is refused with exit code 2.
int main(int argc, char** argv) {
  const peers::Args args = peers::parseArgs(argc, argv);
  const bool vertices = std::strcmp(args.mode, "vertices") == 0;
  if (!vertices && std::strcmp(args.mode, "sprite") != 0) {
    std::fprintf(stderr, "sfml: MODE is sprite or vertices\n");
    return 2;
  }
  sf::RenderWindow window(sf::VideoMode(peers::kWidth, peers::kHeight), "peer sfml");
  window.setVerticalSyncEnabled(false);
  sf::Image image;
  image.create(peers::kSide, peers::kSide, peers::ballPixels().data());
  sf::Texture texture;
  texture.loadFromImage(image);
  texture.setSmooth(true);

  // Each sprite keeps a pointer to the texture and takes its rectangle from the texture's size, so
  // the picture is loaded first and must outlive the sprites.
  std::vector<sf::Sprite> sprites(size_t(args.count), sf::Sprite(texture));
  for (sf::Sprite& sprite : sprites) sprite.setOrigin(peers::kSide / 2.f, peers::kSide / 2.f);
  sf::VertexArray quads(sf::Quads, size_t(args.count) * 4);
  const float side = peers::kSide, half = side / 2;
  const sf::Vector2f corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  // SFML's texture coordinates are in pixels by default, hence 64 and not 1.
  const sf::Vector2f uv[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};

  peers::measure(args, [&](double time) {
    for (sf::Event event; window.pollEvent(event);) {
    }
    const float offset = peers::offsetAt(time);
    window.clear(sf::Color::Black);
    if (vertices) {
      for (int i = 0; i < args.count; ++i) {
        sf::Transform transform;
        // The point is rotated first and moved second, although the calls read the other way;
        // swapped, balls would circle the window's corner. For ball 0 at time 1, corner (-32, -32)
        // turns to (32, -32) and lands at (104, 0).
        transform.translate(peers::startX(i) + offset, peers::startY(i));
        transform.rotate(peers::angleAt(i, time));
        for (int k = 0; k < 4; ++k) {
          sf::Vertex& v = quads[size_t(i * 4 + k)];
          v.position = transform.transformPoint(corners[k]);
          v.texCoords = uv[k];
        }
      }
      window.draw(quads, &texture);
    } else {
      for (int i = 0; i < args.count; ++i) {
        sf::Sprite& sprite = sprites[size_t(i)];
        sprite.setPosition(peers::startX(i) + offset, peers::startY(i));
        sprite.setRotation(peers::angleAt(i, time));
        window.draw(sprite);
      }
    }
    window.display();
  });
  return 0;
}
