#pragma once
// Kept so that code written against the old place still builds; the header now lives in core.
#include "engine/core/Application.h"
