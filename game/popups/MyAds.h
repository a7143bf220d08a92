#pragma once
// The house-ad strip at the bottom of the activity picker: three pictures of the maker's other
// apps, six seconds each, shown only while the host has no banner of its own (IsBannerShow). A
// tap opens the store page of the app on show.
//
// The cycle lives in shared state (BannerNo, BannerSec, WhichGame), so it resumes where it
// stopped on the next visit; time while the strip is hidden does not count.
//
//   every 0.1 s:  hidden if !IsBannerShow; else ++BannerSec, and at 60 the next picture 1->2->3->1
#include "engine/core/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace game {

class MyAds : public engine::Layer {
 public:
  static constexpr int kPictureCount = 3;
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kTicksPerPicture = 60;

  static engine::RefPtr<MyAds> create();
  ~MyAds() override;
  bool init() override;
  std::string className() const override { return "MyAds"; }

  // One tick of the cycle.
  void checkSchedule(float dt);

  engine::Sprite* strip() const { return strip_; }
  // Picture 1 to 3.
  engine::Sprite* picture(int number) const { return pictures_[number - 1]; }

 private:
  void onTouchesBegan(const std::vector<engine::Touch>& touches);
  void recordTouch(const std::vector<engine::Touch>& touches);
  void showPicture(int number);

  float scaleX_ = 1, scaleY_ = 1;
  engine::Sprite* strip_ = nullptr;
  engine::Sprite* pictures_[kPictureCount] = {};
  engine::Sprite* hitArea_ = nullptr;
  engine::Vec2 touchInStrip_;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;
};

}  // namespace game
