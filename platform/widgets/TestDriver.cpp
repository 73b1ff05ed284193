// The test driver is the widget layer's user actions (UserActions.cpp).
#include "platform/widgets/TestDriver.h"
