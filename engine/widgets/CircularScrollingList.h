#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/widgets/ListBank.h"
#include "engine/widgets/ListBox.h"

namespace dw {

/// Which way a circular scrolling list runs.
enum class ListDirection { Horizontal, Vertical };

/// A circular scrolling list: the boxes the view supplies lie along a curve through the control's
/// centre, smaller towards the ends, and wrap around from one end to the other, so the list never
/// ends. Each box shows one entry of the bank. A drag moves the list, which keeps coasting after
/// release and then snaps a box to the centre; SelectContentID glides until the box showing the
/// entry is centred. The movement-end event fires once each time the list comes to rest.
class CircularScrollingList : public Behaviour, public PointerHandler {
public:
    /// The boxes, in order; their position in this list is their listBoxID. Call before Initialize.
    void SetListBoxes(std::vector<ListBox*> boxes);
    /// Gives the boxes their ids and first entries and lays them out. Logs an error naming the
    /// object and leaves the list inert when it has no boxes or no bank.
    void Initialize();
    /// True once Initialize succeeded.
    bool isInitialized() const { return initialized_; }
    /// The box nearest the centre, or null before initialisation.
    ListBox* GetCenteredBox() const;
    /// The i-th supplied box, or null outside the list.
    ListBox* GetListBox(int index) const;
    /// Number of supplied boxes.
    int GetListBoxCount() const { return static_cast<int>(boxes_.size()); }
    /// The entry shown on the centred box, or -1.
    int GetCenteredContentID() const;
    /// Glides along the shorter way until the box showing `contentID` is centred; the movement-end
    /// event fires on arrival (also when it was centred already).
    void SelectContentID(int contentID);
    /// Called with true when a drag of the list begins.
    void SetDragCallback(std::function<void(bool)> callback) { dragCallback_ = std::move(callback); }
    /// Raised once each time the list comes to rest.
    UiEvent<>& onMovementEnd() { return onMovementEnd_; }
    /// The bank the boxes show.
    ListBank* listBank() const { return listBank_.Get(); }
    void SetListBank(ListBank* bank) { listBank_ = bank; }
    /// True while the list moves (dragged, coasting or gliding).
    bool IsMoving() const { return state_ != State::Resting; }
    /// Distance between neighbouring boxes along the list, in UI units.
    float BoxSpacing() const;

    bool HandlesPointer(PointerEventKind kind) const override { return kind == PointerEventKind::Drag; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v("listBank", listBank_);
        v("listBoxes", listBoxes_);
        v("direction", direction_);
        v("boxSpacing", boxSpacing_);
        v("curveDepth", curveDepth_);
        v("endScale", endScale_);
        v("decelerationRate", decelerationRate_);
        v("snapSeconds", snapSeconds_);
        v("onMovementEnd", onMovementEnd_);
    }

private:
    enum class State { Resting, Dragging, Coasting, Gliding };
    int Axis() const { return direction_ == ListDirection::Horizontal ? 0 : 1; }
    float PointerAlongList(const glm::vec2& screenPoint) const;
    void LayOut();
    void StartGlide(float target);
    void ComeToRest();

    Ref<ListBank> listBank_;
    std::vector<Ref<ListBox>> listBoxes_;
    ListDirection direction_ = ListDirection::Horizontal;
    float boxSpacing_ = 0.0f;  // 0: the control's length divided by the number of boxes
    float curveDepth_ = 60.0f;
    float endScale_ = 0.6f;
    float decelerationRate_ = 0.05f;
    float snapSeconds_ = 0.12f;
    UiEvent<> onMovementEnd_;

    std::vector<Ref<ListBox>> boxes_;
    std::function<void(bool)> dragCallback_;
    State state_ = State::Resting;
    bool initialized_ = false;
    // The list's position in boxes: box i sits i + offset_ steps from the centre (wrapped).
    float offset_ = 0.0f;
    float velocity_ = 0.0f;  // boxes per second
    float glideTarget_ = 0.0f;
    float glideSpeed_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    float dragStartPointer_ = 0.0f;
    float lastDragOffset_ = 0.0f;
    int dragPointer_ = -1;
};

}  // namespace dw

DW_ENUM_NAMES(dw::ListDirection, {dw::ListDirection::Horizontal, "Horizontal"},
              {dw::ListDirection::Vertical, "Vertical"});
