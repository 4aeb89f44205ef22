// The game's routine runner: timed routines started from anywhere run on one behaviour for the whole run.
#pragma once

#include "frame/CoDelegatorBase.h"

class CoDelegator : public CoDelegatorBase<CoDelegator> {};
