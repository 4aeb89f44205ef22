// The motion helpers' component types, put into the component registry by one explicit call.
#pragma once

// "PathProxy", "DisProxy", "DoorProxy", "FillAmountProxy", "ScaleProxy", "RotateProxy", "FXProxy".
void RegisterMotionComponents();
