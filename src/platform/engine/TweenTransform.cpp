// The ready-made tweens of a transform: move, scale, turn and paths.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

namespace engine {
namespace {

// A setter of one axis leaves the other two as they are at that moment, so tweens of
// different axes of one vector can run side by side.
template <int Axis>
float& AxisOf(Vec3& v) {
  if constexpr (Axis == 0) return v.x;
  else if constexpr (Axis == 1) return v.y;
  else return v.z;
}

template <int Axis>
Tween LocalMoveAxis(TweenSystem& tweens, Transform& transform, float end, float duration) {
  // The lambdas keep this pointer beyond the call. The transform's object is the tween's target,
  // so the tween stops being played once that object is gone.
  Transform* t = &transform;
  return tweens.To(
      transform.gameObject(),
      [t] {
        Vec3 p = t->localPosition();
        // The lambda's deduced return type drops the reference, so a copy of the float is returned
        // and not a reference to the local vector.
        return AxisOf<Axis>(p);
      },
      [t](float value) {
        Vec3 p = t->localPosition();
        AxisOf<Axis>(p) = value;
        t->SetLocalPosition(p);
      },
      end, duration);
}

// Works like LocalMoveAxis, on the local scale: the axis is read once at the start, and each
// update rereads the vector and replaces one component.
template <int Axis>
Tween ScaleAxis(TweenSystem& tweens, Transform& transform, float end, float duration) {
  Transform* t = &transform;
  return tweens.To(
      transform.gameObject(),
      [t] {
        Vec3 s = t->localScale();
        return AxisOf<Axis>(s);
      },
      [t](float value) {
        Vec3 s = t->localScale();
        AxisOf<Axis>(s) = value;
        t->SetLocalScale(s);
      },
      end, duration);
}

// Turns by Euler angles and not between two quaternions, so an Incremental loop can go on past a
// full circle. The x and y angles are captured with z and written back on each update, which
// overrides changes made to them meanwhile.
class RotateZCore final : public tween_detail::Core {
 public:
  RotateZCore(Transform& transform, float end) : transform_(&transform), end_(end) {}

  void Capture() override {
    Vec3 euler = transform_->localEulerAngles();
    startX_ = euler.x;
    startY_ = euler.y;
    start_ = euler.z;
    // The short way round: the turn lies within half a circle.
    float delta = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the difference between -360 and 360, so one correction is enough. From 350 to 10
    // the difference is -340, which becomes 20, and the turn ends at 370, the same direction as
    // 10. A difference of exactly 180 or -180 keeps its sign.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    delta_ = delta;
  }

  void Apply(float fraction) override {
    transform_->SetLocalRotation(Quat::Euler(startX_, startY_, start_ + delta_ * fraction));
  }

 private:
  Transform* transform_;
  float end_;
  float start_ = 0, startX_ = 0, startY_ = 0, delta_ = 0;
};

// Capture turns the points into a chain of straight pieces with running lengths, and Apply looks
// up a position by distance, which gives the even speed. Capture has to come first; it leaves at
// least the start point, so front() and back() are valid.
class PathCore final : public tween_detail::Core {
 public:
  PathCore(Transform& transform, std::vector<Vec3> points, PathOptions options)
      : transform_(&transform), given_(std::move(points)), options_(options) {}

  void Capture() override {
    std::vector<Vec3> points;
    points.reserve(given_.size() + 1);
    points.push_back(options_.local ? transform_->localPosition() : transform_->position());
    points.insert(points.end(), given_.begin(), given_.end());
    // With only the start and one point there is nothing to bend, so the straight segment is used
    // as it is.
    if (options_.type == PathType::CatmullRom && points.size() > 2) {
      points_ = SampleCurve(points, std::max(1, options_.resolution));
    } else {
      points_ = std::move(points);
    }
    // lengths_[i] is the distance from the start to points_[i]: points at 0, 3 and 4 on a line
    // give 0, 3, 4. The values never fall, as the binary search in At needs.
    lengths_.assign(points_.size(), 0.0f);
    for (size_t i = 1; i < points_.size(); ++i) {
      lengths_[i] = lengths_[i - 1] + Distance(points_[i - 1], points_[i]);
    }
  }

  void Apply(float fraction) override {
    Vec3 p;
    if (loopType == LoopType::Incremental) {
      // Every further pass starts where the last one ended.
      const float whole = std::floor(fraction);
      // At fraction 2.25 this is the point a quarter along the path, shifted by twice the offset
      // from first to last point. At exactly 1 it is the start plus one offset, which is the
      // path's end.
      p = At(fraction - whole) + (points_.back() - points_.front()) * whole;
    } else {
      // An overshooting ease stops at the ends of the path here.
      p = At(std::clamp(fraction, 0.0f, 1.0f));
    }
    if (options_.local) transform_->SetLocalPosition(p);
    else transform_->SetPosition(p);
  }

 private:
  // The point `fraction` of the path's length along it.
  Vec3 At(float fraction) const {
    if (fraction >= 1) return points_.back();
    const float total = lengths_.back();
    // A path whose points all coincide has no length to divide, so it stays at its first point.
    if (total <= 0 || fraction <= 0) return points_.front();
    const float distance = fraction * total;
    // Finds the first point farther along than `distance`. With lengths 0, 3, 4 and fraction 0.875
    // the distance is 3.5, so i is 2 and `along` is 0.5. As the distance is above 0 and
    // lengths_[0] is 0, i is at least 1 and i - 1 is valid.
    const auto next = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t i = static_cast<size_t>(next - lengths_.begin());
    // Rounding can bring the distance up to the total, and then no entry is greater.
    if (i >= points_.size()) return points_.back();
    const float segment = lengths_[i] - lengths_[i - 1];
    const float along = segment > 0 ? (distance - lengths_[i - 1]) / segment : 1.0f;
    return Lerp(points_[i - 1], points_[i], along);
  }

  // A Catmull-Rom curve through `points`, as `resolution` straight pieces per segment.
  static std::vector<Vec3> SampleCurve(const std::vector<Vec3>& points, int resolution) {
    std::vector<Vec3> out;
    out.reserve((points.size() - 1) * static_cast<size_t>(resolution) + 1);
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
      // The curve needs a neighbour on either side of a segment; at the two ends the end point
      // itself stands in.
      const Vec3 p0 = points[i == 0 ? 0 : i - 1];
      const Vec3 p1 = points[i];
      const Vec3 p2 = points[i + 1];
      const Vec3 p3 = points[std::min(i + 2, last)];
      // Stops short of t = 1, because that point is the next segment's first sample; the very last
      // point is added after the loops. Four points at resolution 10 give 31 samples. At t = 0 the
      // formula reduces to p1, so the curve meets the given points.
      for (int k = 0; k < resolution; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(resolution);
        const float t2 = t * t;
        const float t3 = t2 * t;
        out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                       (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                      0.5f);
      }
    }
    out.push_back(points.back());
    return out;
  }

  Transform* transform_;
  std::vector<Vec3> given_;
  PathOptions options_;
  std::vector<Vec3> points_;
  std::vector<float> lengths_;
};

}  // namespace

// Start and end are both world positions, so a parent that moves meanwhile does not shift the path
// between them.
Tween TweenSystem::Move(Transform& transform, Vec3 worldEnd, float duration) {
  Transform* t = &transform;
  return To(
      transform.gameObject(), [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, worldEnd, duration);
}

// Writes all three axes, so of this and a single-axis move on the same object, the one played
// later in the frame wins on that axis.
Tween TweenSystem::LocalMove(Transform& transform, Vec3 localEnd, float duration) {
  Transform* t = &transform;
  return To(
      transform.gameObject(), [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, localEnd,
      duration);
}

Tween TweenSystem::LocalMoveX(Transform& transform, float x, float duration) {
  return LocalMoveAxis<0>(*this, transform, x, duration);
}
Tween TweenSystem::LocalMoveY(Transform& transform, float y, float duration) {
  return LocalMoveAxis<1>(*this, transform, y, duration);
}
Tween TweenSystem::LocalMoveZ(Transform& transform, float z, float duration) {
  return LocalMoveAxis<2>(*this, transform, z, duration);
}

Tween TweenSystem::Scale(Transform& transform, float uniformEnd, float duration) {
  return Scale(transform, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tween TweenSystem::Scale(Transform& transform, Vec3 end, float duration) {
  Transform* t = &transform;
  return To(
      transform.gameObject(), [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, duration);
}

Tween TweenSystem::ScaleX(Transform& transform, float x, float duration) {
  return ScaleAxis<0>(*this, transform, x, duration);
}
Tween TweenSystem::ScaleY(Transform& transform, float y, float duration) {
  return ScaleAxis<1>(*this, transform, y, duration);
}
Tween TweenSystem::ScaleZ(Transform& transform, float z, float duration) {
  return ScaleAxis<2>(*this, transform, z, duration);
}

// Uses a core of its own because the end angle depends on the start angle, which To cannot express
// with its fixed end value.
Tween TweenSystem::RotateZ(Transform& transform, float degrees, float duration) {
  return Add(std::make_unique<RotateZCore>(transform, degrees), &transform.gameObject(), duration);
}

// An empty list leaves only the captured start, so the object is held there for the duration and
// the tween then completes as usual.
Tween TweenSystem::Path(Transform& transform, std::vector<Vec3> points, float duration, PathOptions options) {
  return Add(std::make_unique<PathCore>(transform, std::move(points), options), &transform.gameObject(), duration);
}

}  // namespace engine
