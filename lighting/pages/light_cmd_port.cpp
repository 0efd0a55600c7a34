/*
 * Defines the port's constructor, which fixes its device type for life, and its destructor.
 */
#include "lighting/pages/light_cmd_port.h"

namespace kv::pages {

light_cmd_port::light_cmd_port(int deviceType, QObject *parent) : QObject(parent), m_type(deviceType) {}

light_cmd_port::~light_cmd_port() = default;

} // namespace kv::pages
