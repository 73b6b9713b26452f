#pragma once

namespace Velmora::Dentwork::Vehicles::Core {

class VehicleBehaviour;

/// The direction arrow of a player vehicle: shown or hidden by its owner's isNavigationPointer, it
/// points from the vehicle toward navigatePointerTarget, the end of the placed segment.
class NavigationArrow {
public:
    /// The arrow of `owner`'s vehicle.
    explicit NavigationArrow(VehicleBehaviour& owner);
    NavigationArrow(const NavigationArrow&) = delete;
    NavigationArrow& operator=(const NavigationArrow&) = delete;

    /// First frame: shows or hides the arrow's object and aims it at the selected segment's end.
    void Start();
    /// Turns the arrow along the line from the vehicle to its target.
    void Turn();

private:
    VehicleBehaviour& owner_;
};

}  // namespace Velmora::Dentwork::Vehicles::Core
