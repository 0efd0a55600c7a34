#include "lighting/pages/devices/device_page_picture.h"
