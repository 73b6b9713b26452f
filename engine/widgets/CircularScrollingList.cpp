/*
 * Scrolls a fixed ring of boxes over the entries of a bank, all from one number, `offset_`,
 * counted in boxes and never wrapped. LayOut turns it into each box's place, size and entry, so
 * code that moves `offset_` calls LayOut afterwards. A drag sets the offset directly, its release
 * coasts, and slow coasting becomes a glide to a whole offset, where the list rests;
 * SelectContentID starts a glide from any state. Until Initialize succeeds, input, selection and
 * updates do nothing.
 */
#include "engine/widgets/CircularScrollingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/HierarchyPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/ListBank.h"
#include "engine/widgets/ListBox.h"

namespace dw {

namespace {

constexpr float kSnapSpeed = 1.5f;  // boxes per second below which coasting turns into snapping

// Remainder in 0 to n-1 for positive `n`; plain % keeps the sign, so -1 with 5 would give -1
// instead of 4.
int Mod(int a, int n) {
    int r = a % n;
    return r < 0 ? r + n : r;
}

}  // namespace

void CircularScrollingList::SetListBoxes(std::vector<ListBox*> boxes) {
    listBoxes_.clear();
    for (ListBox* b : boxes)
        listBoxes_.emplace_back(b);
}

void CircularScrollingList::Initialize() {
    // Cleared first, so a failed call leaves the list inert even if an earlier one succeeded.
    initialized_ = false;
    boxes_.clear();
    for (const Ref<ListBox>& b : listBoxes_) {
        if (b)
            boxes_.push_back(b);
    }
    std::string where = "Circular scrolling list on " + HierarchyPath(*gameObject());
    if (boxes_.empty()) {
        Debug::LogError(where + ": no list boxes were given before Initialize");
        return;
    }
    if (boxes_.size() != listBoxes_.size()) {
        Debug::LogError(where + ": " + std::to_string(listBoxes_.size() - boxes_.size()) +
                        " of the given list boxes are missing; the others are used");
    }
    ListBank* bank = listBank_.Get();
    if (!bank)
        bank = GetComponent<ListBank>();
    if (!bank || bank->GetContentCount() <= 0) {
        Debug::LogError(where + (bank ? ": the list bank is empty" : ": has no list bank"));
        boxes_.clear();
        return;
    }
    listBank_ = bank;
    offset_ = 0.0f;
    velocity_ = 0.0f;
    state_ = State::Resting;
    initialized_ = true;
    LayOut();
}

float CircularScrollingList::BoxSpacing() const {
    if (boxSpacing_ > 0)
        return boxSpacing_;
    auto* rt = transform()->AsRectTransform();
    float length = rt ? rt->rect().size[Axis()] : 0.0f;
    // The result is above zero on each path, which OnDrag relies on when it divides by it.
    return boxes_.empty() || length <= 0 ? 100.0f : length / static_cast<float>(boxes_.size());
}

void CircularScrollingList::LayOut() {
    ListBank* bank = listBank_.Get();
    if (!initialized_ || !bank)
        return;
    int n = static_cast<int>(boxes_.size());
    int m = bank->GetContentCount();
    float half = static_cast<float>(n) * 0.5f;
    float spacing = BoxSpacing();
    int axis = Axis();
    for (int i = 0; i < n; ++i) {
        ListBox* box = boxes_[static_cast<size_t>(i)].Get();
        if (!box)
            continue;
        // Wrap the box's place into [-n/2, n/2); the wrap count tells which entry it shows.
        float raw = static_cast<float>(i) + offset_;
        float wraps = std::floor((raw + half) / static_cast<float>(n));
        float place = raw - wraps * static_cast<float>(n);
        // Each wrap moves the box on by n entries. With 5 boxes, 10 entries and offset 1, box 4
        // has raw 5, wraps 1 and place 0: slot -1, entry 9 in the centre.
        int slot = i - static_cast<int>(wraps) * n;
        int content = Mod(slot, m);
        if (box->contentID() != content || box->listBoxID() != i)
            box->SetContent(i, content, *bank);
        // Runs from 0 in the centre to 1 at the ends. With 5 boxes, place 2 gives 0.8: the curve
        // shifts by 0.64 of its depth, and an end scale of 0.5 gives scale 0.6.
        float t = half > 0 ? std::min(1.0f, std::abs(place) / half) : 0.0f;
        glm::vec2 position(0.0f);
        position[axis] = place * spacing * (axis == 0 ? 1.0f : -1.0f);
        position[1 - axis] = -curveDepth_ * t * t;
        if (auto* rt = box->transform()->AsRectTransform()) {
            rt->SetAnchorMin(glm::vec2(0.5f));
            rt->SetAnchorMax(glm::vec2(0.5f));
            rt->SetAnchoredPosition(position);
        } else {
            box->transform()->SetLocalPosition(glm::vec3(position, 0.0f));
        }
        float scale = 1.0f + (endScale_ - 1.0f) * t;
        box->transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

ListBox* CircularScrollingList::GetCenteredBox() const {
    if (!initialized_)
        return nullptr;
    int n = static_cast<int>(boxes_.size());
    float half = static_cast<float>(n) * 0.5f;
    ListBox* best = nullptr;
    float bestDistance = 1e30f;
    for (int i = 0; i < n; ++i) {
        float raw = static_cast<float>(i) + offset_;
        float place = raw - std::floor((raw + half) / static_cast<float>(n)) * static_cast<float>(n);
        // The strict comparison gives a tie, halfway between two boxes, to the lower index.
        if (std::abs(place) < bestDistance) {
            bestDistance = std::abs(place);
            best = boxes_[static_cast<size_t>(i)].Get();
        }
    }
    return best;
}

// Counts the boxes as given, missing ones included, whereas the id LayOut assigns counts only
// those present: with the second of three missing, index 2 has id 1.
ListBox* CircularScrollingList::GetListBox(int index) const {
    if (index < 0 || index >= static_cast<int>(listBoxes_.size()))
        return nullptr;
    return listBoxes_[static_cast<size_t>(index)].Get();
}

int CircularScrollingList::GetCenteredContentID() const {
    ListBox* box = GetCenteredBox();
    return box ? box->contentID() : -1;
}

void CircularScrollingList::SelectContentID(int contentID) {
    ListBank* bank = listBank_.Get();
    if (!initialized_ || !bank)
        return;
    int m = bank->GetContentCount();
    if (contentID < 0 || contentID >= m) {
        Debug::LogError("Circular scrolling list on " + HierarchyPath(*gameObject()) + ": content id " +
                        std::to_string(contentID) + " is outside the bank (0 to " + std::to_string(m - 1) +
                        ")");
        return;
    }
    // The centre shows the slot -offset; pick the slot showing contentID nearest to it.
    float centreSlot = -std::round(offset_);
    int current = static_cast<int>(centreSlot);
    // Takes the shorter way round. With 10 entries and slot 8 in the centre, entry 1 is step 3
    // (target -11), while entry 6 gives 8, which becomes -2 (target -6).
    int step = Mod(contentID - current, m);
    if (step > m / 2)
        step -= m;
    StartGlide(-static_cast<float>(current + step));
}

void CircularScrollingList::StartGlide(float target) {
    glideTarget_ = target;
    glideSpeed_ = 0.0f;
    velocity_ = 0.0f;
    state_ = State::Gliding;
}

void CircularScrollingList::ComeToRest() {
    // The state is set before listeners run, so a glide they start through SelectContentID isn't
    // overwritten.
    state_ = State::Resting;
    velocity_ = 0.0f;
    onMovementEnd_.Invoke();
}

float CircularScrollingList::PointerAlongList(const glm::vec2& screenPoint) const {
    glm::vec3 local = transform()->InverseTransformPoint(glm::vec3(screenPoint, 0.0f));
    // Negated for vertical lists so that it grows downwards, as the places in LayOut do.
    return Axis() == 0 ? local.x : -local.y;
}

void CircularScrollingList::OnBeginDrag(PointerEventData& e) {
    if (!initialized_ || state_ == State::Dragging)
        return;
    state_ = State::Dragging;
    dragPointer_ = e.pointerId;
    dragStartPointer_ = PointerAlongList(e.position);
    dragStartOffset_ = lastDragOffset_ = offset_;
    velocity_ = 0.0f;
    if (dragCallback_)
        dragCallback_(true);
}

void CircularScrollingList::OnDrag(PointerEventData& e) {
    if (state_ != State::Dragging || e.pointerId != dragPointer_)
        return;
    // Measured from the start of the drag, so rounding doesn't add up: at spacing 100, a move of
    // 150 from offset 2 gives 3.5.
    offset_ = dragStartOffset_ + (PointerAlongList(e.position) - dragStartPointer_) / BoxSpacing();
    LayOut();
}

void CircularScrollingList::OnEndDrag(PointerEventData& e) {
    if (state_ != State::Dragging || e.pointerId != dragPointer_)
        return;
    dragPointer_ = -1;
    state_ = State::Coasting;
}

void CircularScrollingList::Update() {
    float dt = Time::unscaledDeltaTime();
    if (!initialized_ || dt <= 0)
        return;
    switch (state_) {
        case State::Resting:
            return;
        case State::Dragging: {
            float fresh = (offset_ - lastDragOffset_) / dt;
            // Smooths the speed that OnEndDrag leaves for coasting; a pointer held still lets it
            // fade. A 0.02 s frame moves it a fifth of the way, and the cap prevents overshoot on
            // frames longer than 0.1 s.
            velocity_ += (fresh - velocity_) * std::min(1.0f, dt * 10.0f);
            lastDragOffset_ = offset_;
            return;
        }
        case State::Coasting:
            // The rate is the share of speed kept per second, whatever the frame rate: 0.25 leaves
            // half after 0.5 s.
            velocity_ *= std::pow(decelerationRate_, dt);
            offset_ += velocity_ * dt;
            if (std::abs(velocity_) < kSnapSpeed) {
                float speed = velocity_;
                StartGlide(std::round(offset_));
                // Has to follow StartGlide, which zeroes both speeds; carrying the speed over
                // avoids a jerk.
                glideSpeed_ = speed;
            }
            break;
        case State::Gliding: {
            // A critically damped approach; it arrives within a few snap times.
            float omega = 2.0f / std::max(0.01f, snapSeconds_);
            float x = omega * dt;
            // Approximates exp(-x) and stays between 0 and 1, so a long frame can't make the glide
            // blow up.
            float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
            float change = offset_ - glideTarget_;
            float temp = (glideSpeed_ + omega * change) * dt;
            glideSpeed_ = (glideSpeed_ - omega * temp) * decay;
            offset_ = glideTarget_ + (change + temp) * decay;
            if (std::abs(offset_ - glideTarget_) < 1e-3f) {
                // The approach only nears its target, so the last step is set exactly. LayOut runs
                // before the listeners, which then see the final boxes and entries.
                offset_ = glideTarget_;
                LayOut();
                ComeToRest();
                return;
            }
            break;
        }
    }
    LayOut();
}

}  // namespace dw
