#pragma once

class DeviceClock;

// The game clock every cooldown and the offline time are measured on: whole UTC seconds from
// the device clock, read anew on every call. A reference time would let a server's clock
// take over; none is used, so the reference stays 0 and the clock is the device's.
class ServerTimeController {
public:
    // The clock must outlive this controller.
    explicit ServerTimeController(const DeviceClock& clock) : _clock(clock) {}

    // The reference time plus the seconds the device clock has moved since it was set.
    int GetServerTimestamp() const;
    int Time() const { return GetServerTimestamp(); }
    // Device seconds now, less the device seconds when the reference was set.
    int GetDelta() const;
    // From now on the clock runs on from `value`.
    void SetServerReferenceTime(int value);

private:
    int DeviceTimestamp() const;

    const DeviceClock& _clock;
    int _serverReferenceTime = 0;
    int _localTimeWhenReferenceSetted = 0;
};
