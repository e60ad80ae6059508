/*
 * Sets the heading and hands the address on as the message.
 */
#include "Items/Alerts/Alert_Link.hpp"

Alert_Link::Alert_Link(const std::string& url) {
    header = "Info";
    message = url;
}
