/*
 * Ties a bay to its lane and looks up its named child points.
 */
#include "simulation/ParkingSlot.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

void ParkingSlot::Bind(ParkingLane& lane, int index) {
    Lane = &lane;
    // Despite the name, this counts within the lane, so slots of different lanes can share a
    // number.
    GlobalIndex = index;
    Transform& self = *transform();
    InPoint = self.Find("IN");
    ParkedPoint = self.Find("PARKED");
    OutPoint = self.Find("OUT");
    WalkPoint = self.Find("WalkPoint");
    if (!InPoint || !ParkedPoint || !WalkPoint)
        Log::Error("ParkingSlot: \"", gameObject()->name, "\" lacks one of IN, PARKED and WalkPoint");
}
