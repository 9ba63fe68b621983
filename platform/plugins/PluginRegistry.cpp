#include "platform/plugins/PluginRegistry.h"
