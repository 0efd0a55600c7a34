// The LED map objects of the effect families: each stores the LED count of
// the last map id it was given; an id without an entry leaves the count as it
// was (0 on a fresh map).
#pragma once

#include "lighting/effects/maps/led_count_tables.h"

class LedCountMap {
public:
    explicit LedCountMap(kv::effects::LedCountFamily family) : family_(family) {}
    int get_led_count() const { return count_; }

protected:
    void setMap(int mapId)
    {
        if (const auto n = kv::effects::ledCountForMap(family_, mapId))
            count_ = *n;
    }

private:
    kv::effects::LedCountFamily family_;
    int count_ = 0;
};

class light_rain_map : public LedCountMap {
public:
    light_rain_map() : LedCountMap(kv::effects::LedCountFamily::Rain) {}
    void set_rain_map(int mapId) { setMap(mapId); }
};

class light_pulse_map : public LedCountMap {
public:
    light_pulse_map() : LedCountMap(kv::effects::LedCountFamily::Pulse) {}
    void set_pulse_map(int mapId) { setMap(mapId); }
};

class light_flash_map : public LedCountMap {
public:
    light_flash_map() : LedCountMap(kv::effects::LedCountFamily::Flash) {}
    void set_flash_map(int mapId) { setMap(mapId); }
};

class light_spectrum_map : public LedCountMap {
public:
    light_spectrum_map() : LedCountMap(kv::effects::LedCountFamily::Spectrum) {}
    void set_spectrum_map(int mapId) { setMap(mapId); }
};

class light_marquee_map : public LedCountMap {
public:
    light_marquee_map() : LedCountMap(kv::effects::LedCountFamily::Marquee) {}
    void set_marquee_map(int mapId) { setMap(mapId); }
};

class light_cpu_map : public LedCountMap {
public:
    light_cpu_map() : LedCountMap(kv::effects::LedCountFamily::Cpu) {}
    void set_cpu_map(int mapId) { setMap(mapId); }
};

class light_rader_map : public LedCountMap {
public:
    light_rader_map() : LedCountMap(kv::effects::LedCountFamily::Radar) {}
    void set_rader_map(int mapId) { setMap(mapId); }
};
