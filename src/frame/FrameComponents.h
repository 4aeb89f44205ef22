// Registers the frame's behaviours by type name, so a scene template can name them ("Launch").
#pragma once

void RegisterFrameComponents();
