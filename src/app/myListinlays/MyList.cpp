/*
 * Places the list window, taking only its height from the owner.
 */
#include "myListinlays/MyList.hpp"

MyList::MyList(double height) : rt::ScrollView({kWindow.x, kWindow.y, kWindow.w, height}) {}
