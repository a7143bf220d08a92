/*
 * Parses skeleton JSON into a SkeletonData, resolving names to indices and applying the load scale
 * on the way. SkeletonLoader::parse() checks the scale and the JSON syntax, then a Reader fills
 * the data in a fixed order: bones, slots, attachments, animations. Each stage looks up names that
 * earlier stages stored. The read functions return false on a structural error after fail() has
 * kept its text, and parse() logs that text once. Names that cannot be drawn, such as a region
 * absent from the atlas, cause a warning and loading goes on.
 */
#include "engine/assets/SkeletonLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

using Value = rapidjson::Value;

// Reads one document. It keeps a reference to the atlas and a view of the source name, so both
// must outlive it.
class Reader {
 public:
  Reader(const Atlas& atlas, float scale, std::string_view source)
      : atlas_(atlas), scale_(scale), source_(source) {}

  // The order matters: slots refer to bones, attachments to slots, and animation keys to all
  // three. The && chain stops at the first failed stage and leaves out partly filled, so the
  // caller must discard it on false.
  bool read(const Value& root, SkeletonData& out) {
    if (!root.IsObject()) return fail("the document is not an object");
    out.texturePage = atlas_.page;
    return readBones(root, out) && readSlots(root, out) && readAttachments(root, out) &&
           readAnimations(root, out);
  }

  const std::string& problem() const { return problem_; }

 private:
  // Returns false so that a caller can write "return fail(...)". Only the first text is kept.
  bool fail(std::string text) {
    if (problem_.empty()) problem_ = std::move(text);
    return false;
  }

  // An absent member is a success that leaves out untouched, so the caller's default stands. False
  // means the member is present but is not a number, or its magnitude exceeds 1e7.
  static bool number(const Value& object, const char* key, float& out) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;
    if (!it->value.IsNumber()) return false;
    const double value = it->value.GetDouble();
    if (!std::isfinite(value) || std::fabs(value) > 1e7) return false;
    out = static_cast<float>(value);
    return true;
  }

  // Gives null for an absent member and for one of another type alike. The pointer belongs to the
  // JSON document, so names that are kept are copied into strings.
  static const char* text(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
  }

  // Reads "rrggbbaa" in either letter case: "ff8000ff" gives 1, 128/255 (about 0.502), 0 and 1. A
  // null pointer fails too, which lets callers pass the result of text() directly. On failure out
  // is unchanged.
  static bool color(const char* hex, SkeletonColor& out) {
    if (!hex || std::char_traits<char>::length(hex) != 8) return false;
    float channels[4];
    for (int i = 0; i < 4; ++i) {
      int value = 0;
      for (int j = 0; j < 2; ++j) {
        const char c = hex[i * 2 + j];
        int digit = 0;
        if (c >= '0' && c <= '9') {
          digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
          digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
          digit = c - 'A' + 10;
        } else {
          return false;
        }
        // The first digit ends up worth sixteen times the second: "80" gives 8, then 8 * 16 + 0 =
        // 128.
        value = value * 16 + digit;
      }
      channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }

  // Stores bones in file order, and that position is the index which slots and timelines use
  // later.
  bool readBones(const Value& root, SkeletonData& out) {
    auto bones = root.FindMember("bones");
    if (bones == root.MemberEnd() || !bones->value.IsArray() || bones->value.Empty()) {
      return fail("\"bones\" must be a non-empty array");
    }
    for (const Value& item : bones->value.GetArray()) {
      BoneData bone;
      const char* name = item.IsObject() ? text(item, "name") : nullptr;
      if (!name) return fail("a bone without a name");
      bone.name = name;
      // Later stages refer to bones by name, and a second bone of the same name could not be
      // reached.
      if (out.findBone(bone.name) >= 0) return fail("duplicate bone " + bone.name);
      // The search covers only the bones stored so far, so a parent index is smaller than the
      // bone's own and cycles cannot arise. A chain of root, hip and leg gets the parents -1, 0
      // and 1. A first bone that names a parent fails here.
      if (const char* parent = text(item, "parent")) {
        bone.parent = out.findBone(parent);
        if (bone.parent < 0) return fail("bone " + bone.name + ": parent is not an earlier bone");
      } else if (!out.bones.empty()) {
        return fail("bone " + bone.name + ": only the first bone may lack a parent");
      }
      if (!number(item, "x", bone.x) || !number(item, "y", bone.y) ||
          !number(item, "rotation", bone.rotation) || !number(item, "scaleX", bone.scaleX) ||
          !number(item, "scaleY", bone.scaleY)) {
        return fail("bone " + bone.name + ": a value is not a number");
      }
      // Only offsets are lengths and follow the load scale: x = 40 at scale 0.5 becomes 20.
      // Rotation is an angle and scaleX and scaleY are factors, so they stay as read.
      bone.x *= scale_;
      bone.y *= scale_;
      out.bones.push_back(std::move(bone));
    }
    return true;
  }

  // Adds exactly one slot per array item or fails as a whole; readAttachments() relies on this to
  // pair items and slots by position.
  bool readSlots(const Value& root, SkeletonData& out) {
    auto slots = root.FindMember("slots");
    if (slots == root.MemberEnd() || !slots->value.IsArray()) {
      return fail("\"slots\" must be an array");
    }
    for (const Value& item : slots->value.GetArray()) {
      SlotData slot;
      const char* name = item.IsObject() ? text(item, "name") : nullptr;
      // A null name also covers an item that is not an object, on which a member lookup would be
      // invalid.
      const char* bone = name ? text(item, "bone") : nullptr;
      if (!name || !bone) return fail("a slot needs a name and a bone");
      slot.name = name;
      if (out.findSlot(slot.name) >= 0) return fail("duplicate slot " + slot.name);
      slot.bone = out.findBone(bone);
      if (slot.bone < 0) return fail("slot " + slot.name + ": unknown bone");
      // The member test comes first because an absent colour keeps the white default, while a
      // present one that is not a string must fail.
      if (item.HasMember("color") && !color(text(item, "color"), slot.color)) {
        return fail("slot " + slot.name + ": colour must be \"rrggbbaa\"");
      }
      out.slots.push_back(std::move(slot));
    }
    return true;
  }

  // Works in two passes: the first adds attachments to their slots, the second sets what each slot
  // shows in the setup pose. Without an "attachments" member there is nothing to resolve, and the
  // slots keep -1.
  bool readAttachments(const Value& root, SkeletonData& out) {
    auto list = root.FindMember("attachments");
    if (list == root.MemberEnd()) return true;
    if (!list->value.IsArray()) return fail("\"attachments\" must be an array");
    for (const Value& item : list->value.GetArray()) {
      const char* slotName = item.IsObject() ? text(item, "slot") : nullptr;
      const char* name = slotName ? text(item, "name") : nullptr;
      if (!name) return fail("an attachment needs a slot and a name");
      const int slotIndex = out.findSlot(slotName);
      if (slotIndex < 0) return fail(std::string("attachment ") + name + ": unknown slot");
      SlotData& slot = out.slots[static_cast<size_t>(slotIndex)];
      RegionAttachment attachment;
      attachment.name = name;
      // An attachment that names no region uses the region with its own name.
      const char* regionName = text(item, "region");
      if (!regionName) regionName = name;
      if (!number(item, "x", attachment.x) || !number(item, "y", attachment.y) ||
          !number(item, "rotation", attachment.rotation) ||
          !number(item, "width", attachment.width) || !number(item, "height", attachment.height)) {
        return fail(std::string("attachment ") + name + ": a value is not a number");
      }
      const AtlasRegion* region = atlas_.find(regionName);
      if (!region) {
        Log::warning("skeleton %.*s: attachment %s: region %s is not in the atlas; not drawn",
                     static_cast<int>(source_.size()), source_.data(), name, regionName);
        // The attachment is left out of the slot, so a setup pose or a key that names it later
        // resolves to -1 and shows nothing.
        continue;
      }
      // Tests for presence rather than for 0, so an explicit width of 0 is kept. The region's size
      // must be filled in before the scaling below so that it is scaled as well: a 64 wide region
      // at scale 0.5 gives 32.
      if (!item.HasMember("width")) attachment.width = static_cast<float>(region->width);
      if (!item.HasMember("height")) attachment.height = static_cast<float>(region->height);
      attachment.x *= scale_;
      attachment.y *= scale_;
      attachment.width *= scale_;
      attachment.height *= scale_;
      // Texture coordinates come from the unscaled region, because the load scale changes the size
      // on screen and not the page. On a page 256 wide, a region at x = 64 with width 32 spans
      // 0.25 to 0.375.
      const float pw = static_cast<float>(atlas_.pageWidth);
      const float ph = static_cast<float>(atlas_.pageHeight);
      attachment.u0 = static_cast<float>(region->x) / pw;
      attachment.v0 = static_cast<float>(region->y) / ph;
      attachment.u1 = static_cast<float>(region->x + region->width) / pw;
      attachment.v1 = static_cast<float>(region->y + region->height) / ph;
      slot.attachments.push_back(std::move(attachment));
    }
    // Setup attachments are resolved after all attachments are known.
    auto slots = root.FindMember("slots");
    // Item and slot match by position. The "slots" member needs no new check, since readSlots()
    // has already accepted it as an array of objects.
    size_t index = 0;
    for (const Value& item : slots->value.GetArray()) {
      SlotData& slot = out.slots[index++];
      const char* name = text(item, "attachment");
      // A name that matches no attachment gives -1 without a log line.
      if (name) slot.attachment = attachmentIndex(slot, name);
    }
    return true;
  }

  // If a slot has two attachments of the same name, the first one is found.
  static int attachmentIndex(const SlotData& slot, std::string_view name) {
    for (size_t i = 0; i < slot.attachments.size(); ++i) {
      if (slot.attachments[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // An absent curve leaves the key linear. A name other than "stepped" or "linear", or a value
  // that is not a string, fails.
  static bool curve(const Value& item, KeyCurve& out) {
    auto it = item.FindMember("curve");
    if (it == item.MemberEnd()) return true;
    if (!it->value.IsString()) return false;
    const std::string_view name = it->value.GetString();
    if (name == "stepped") {
      out = KeyCurve::Stepped;
      return true;
    }
    return name == "linear";
  }

  // Keys must come in time order; `values` names the members read into v[] with their defaults.
  bool readKeys(const Value& keys, std::initializer_list<std::pair<const char*, float>> values,
                bool scaled, std::vector<TimelineKey>& out, float& duration,
                const std::string& where) {
    if (!keys.IsArray()) return fail(where + ": keys must be an array");
    for (const Value& item : keys.GetArray()) {
      if (!item.IsObject()) return fail(where + ": a key is not an object");
      TimelineKey key;
      // A key without a time is at 0.
      if (!number(item, "time", key.time) || key.time < 0) return fail(where + ": bad key time");
      // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails.
      if (!out.empty() && key.time < out.back().time) return fail(where + ": keys out of order");
      int i = 0;
      for (const auto& [member, fallback] : values) {
        // The default is set first because number() leaves it alone when the member is absent. The
        // index i stays within the four elements of v because the callers list one or two members.
        key.v[i] = fallback;
        if (!number(item, member, key.v[i])) return fail(where + ": a value is not a number");
        // Used for translation, whose values are lengths like the bone offsets; the default is
        // scaled too.
        if (scaled) key.v[i] *= scale_;
        ++i;
      }
      if (!curve(item, key.curve)) return fail(where + ": curve must be \"linear\" or \"stepped\"");
      // The caller passes the animation's duration, so it grows across its timelines: a rotation
      // ending at 0.8 and a colour ending at 1.2 give 1.2.
      duration = std::max(duration, key.time);
      out.push_back(key);
    }
    return true;
  }

  // Like readKeys(), but the colour is one hex string to be split over v[0] to v[3]. It has no
  // default, so a key without a colour fails.
  bool readColorKeys(const Value& keys, std::vector<TimelineKey>& out, float& duration,
                     const std::string& where) {
    if (!keys.IsArray()) return fail(where + ": keys must be an array");
    for (const Value& item : keys.GetArray()) {
      TimelineKey key;
      SkeletonColor c;
      if (!item.IsObject() || !number(item, "time", key.time) || key.time < 0 ||
          !color(text(item, "color"), c)) {
        return fail(where + ": a key needs a time and a colour \"rrggbbaa\"");
      }
      if (!out.empty() && key.time < out.back().time) return fail(where + ": keys out of order");
      key.v[0] = c.r;
      key.v[1] = c.g;
      key.v[2] = c.b;
      key.v[3] = c.a;
      if (!curve(item, key.curve)) return fail(where + ": curve must be \"linear\" or \"stepped\"");
      duration = std::max(duration, key.time);
      out.push_back(key);
    }
    return true;
  }

  // Turns attachment names into indices of this one slot, so the same name may have another index
  // elsewhere. A null or absent name keeps -1, which hides the slot.
  bool readAttachmentKeys(const Value& keys, const SlotData& slot, std::vector<AttachmentKey>& out,
                          float& duration, const std::string& where) {
    if (!keys.IsArray()) return fail(where + ": keys must be an array");
    for (const Value& item : keys.GetArray()) {
      AttachmentKey key;
      if (!item.IsObject() || !number(item, "time", key.time) || key.time < 0) {
        return fail(where + ": bad key time");
      }
      if (!out.empty() && key.time < out.back().time) return fail(where + ": keys out of order");
      auto name = item.FindMember("name");
      if (name != item.MemberEnd() && name->value.IsString()) {
        key.attachment = attachmentIndex(slot, name->value.GetString());
        // Not an error, because the attachment may have been dropped for lack of an atlas region.
        // The key is still stored, so the slot is hidden from that time on.
        if (key.attachment < 0) {
          Log::warning("skeleton %.*s: %s: no attachment %s; the key hides the slot",
                       static_cast<int>(source_.size()), source_.data(), where.c_str(),
                       name->value.GetString());
        }
      } else if (name != item.MemberEnd() && !name->value.IsNull()) {
        return fail(where + ": name must be a text or null");
      }
      duration = std::max(duration, key.time);
      out.push_back(key);
    }
    return true;
  }

  // Each member of "animations" becomes one animation, named by its key. One without timelines is
  // kept with duration 0.
  bool readAnimations(const Value& root, SkeletonData& out) {
    auto animations = root.FindMember("animations");
    if (animations == root.MemberEnd()) return true;
    if (!animations->value.IsObject()) return fail("\"animations\" must be an object");
    for (const auto& entry : animations->value.GetObject()) {
      SkeletonAnimation animation;
      animation.name = entry.name.GetString();
      const Value& body = entry.value;
      if (!body.IsObject()) return fail("animation " + animation.name + " is not an object");
      // The JSON parser keeps repeated member names as separate entries, so a duplicate has to be
      // caught here.
      if (out.findAnimation(animation.name)) return fail("duplicate animation " + animation.name);
      if (!readBoneTimelines(body, out, animation) || !readSlotTimelines(body, out, animation)) {
        return false;
      }
      out.animations.push_back(std::move(animation));
    }
    return true;
  }

  // Adds one BoneTimeline per named bone and lets readKeys() fill its vectors. Unknown bones and
  // unknown timeline kinds fail the whole skeleton.
  bool readBoneTimelines(const Value& body, const SkeletonData& data, SkeletonAnimation& anim) {
    auto bones = body.FindMember("bones");
    if (bones == body.MemberEnd()) return true;
    if (!bones->value.IsObject()) return fail(anim.name + ": \"bones\" must be an object");
    for (const auto& entry : bones->value.GetObject()) {
      const std::string where = anim.name + " bone " + entry.name.GetString();
      BoneTimeline timeline;
      timeline.bone = data.findBone(entry.name.GetString());
      if (timeline.bone < 0) return fail(where + ": unknown bone");
      if (!entry.value.IsObject()) return fail(where + ": not an object");
      for (const auto& kind : entry.value.GetObject()) {
        const std::string_view type = kind.name.GetString();
        bool ok = false;
        // The kinds differ in member names, defaults and scaling. Angles are read as they stand.
        if (type == "rotate") {
          ok =
              readKeys(kind.value, {{"angle", 0.0f}}, false, timeline.rotate, anim.duration, where);
        } else if (type == "translate") {
          ok = readKeys(kind.value, {{"x", 0.0f}, {"y", 0.0f}}, true, timeline.translate,
                        anim.duration, where);
        } else if (type == "scale") {
          // Factors default to 1, so a key that gives only x leaves the y factor neutral. The load
          // scale must not be applied, as it is already in the offsets and sizes.
          ok = readKeys(kind.value, {{"x", 1.0f}, {"y", 1.0f}}, false, timeline.scale,
                        anim.duration, where);
        } else {
          return fail(where + ": unknown timeline " + std::string(type));
        }
        if (!ok) return false;
      }
      anim.bones.push_back(std::move(timeline));
    }
    return true;
  }

  // The counterpart of readBoneTimelines() for slots, with attachment and colour keys.
  bool readSlotTimelines(const Value& body, const SkeletonData& data, SkeletonAnimation& anim) {
    auto slots = body.FindMember("slots");
    if (slots == body.MemberEnd()) return true;
    if (!slots->value.IsObject()) return fail(anim.name + ": \"slots\" must be an object");
    for (const auto& entry : slots->value.GetObject()) {
      const std::string where = anim.name + " slot " + entry.name.GetString();
      SlotTimeline timeline;
      timeline.slot = data.findSlot(entry.name.GetString());
      if (timeline.slot < 0) return fail(where + ": unknown slot");
      if (!entry.value.IsObject()) return fail(where + ": not an object");
      // The attachment keys need the slot itself, because their names are resolved against its own
      // list.
      const SlotData& slot = data.slots[static_cast<size_t>(timeline.slot)];
      for (const auto& kind : entry.value.GetObject()) {
        const std::string_view type = kind.name.GetString();
        bool ok = false;
        if (type == "attachment") {
          ok = readAttachmentKeys(kind.value, slot, timeline.attachment, anim.duration, where);
        } else if (type == "color") {
          ok = readColorKeys(kind.value, timeline.color, anim.duration, where);
        } else {
          return fail(where + ": unknown timeline " + std::string(type));
        }
        if (!ok) return false;
      }
      anim.slots.push_back(std::move(timeline));
    }
    return true;
  }

  const Atlas& atlas_;
  float scale_;
  std::string_view source_;
  // Empty means that nothing has failed yet; fail() relies on this.
  std::string problem_;
};

}  // namespace

// The result owns copies of its strings, so neither the JSON text nor the atlas is needed after
// the return.
std::optional<SkeletonData> SkeletonLoader::parse(std::string_view json, const Atlas& atlas,
                                                  float scale, std::string_view source) {
  const int sourceLength = static_cast<int>(source.size());
  // The finiteness test is needed for NaN, which compares false with 0 and would pass the second
  // condition alone.
  if (!std::isfinite(scale) || scale <= 0) {
    Log::warning("skeleton %.*s: load scale %g is not positive", sourceLength, source.data(),
                 static_cast<double>(scale));
    return std::nullopt;
  }
  rapidjson::Document document;
  // Iterative parsing: nesting depth in a corrupt file cannot exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError()) {
    Log::warning("skeleton %.*s: broken JSON at offset %zu: %s", sourceLength, source.data(),
                 document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
    return std::nullopt;
  }
  SkeletonData data;
  Reader reader(atlas, scale, source);
  // On failure the half-filled data is dropped, so a caller gets a complete skeleton or nothing.
  if (!reader.read(document, data)) {
    Log::warning("skeleton %.*s: %s", sourceLength, source.data(), reader.problem().c_str());
    return std::nullopt;
  }
  return data;
}

}  // namespace engine
