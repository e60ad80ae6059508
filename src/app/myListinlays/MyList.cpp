#include "myListinlays/MyList.hpp"

MyList::MyList() : rt::ScrollView(kWindow) {}
