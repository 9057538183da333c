#include "platform/dialup.h"

#include "platform/big5.h"

namespace platform {

std::string DialErrorText(uint32_t error)
{
    switch (error) {
    case kDialErrorInvalidHandle:
        return Utf8ToBig5("控制代碼無效。");
    case kDialErrorPhonebookFile:
        return Utf8ToBig5("無法寫入電話簿檔案。");
    case kDialErrorPortBusy:
        return Utf8ToBig5("連接埠已在使用中，或找不到連接埠。");
    case kDialErrorBusy:
        return Utf8ToBig5("電話線路忙碌中。");
    case kDialErrorNoAnswer:
        return Utf8ToBig5("沒有回應。");
    case kDialErrorNoCarrier:
        return Utf8ToBig5("偵測不到載波。");
    case kDialErrorNoDialTone:
        return Utf8ToBig5("沒有撥號音。");
    case kDialErrorAuthentication:
        return Utf8ToBig5("因為使用者名稱或密碼在此網域上無效，所以拒絕存取。");
    case kDialErrorDeviceFailure:
        return Utf8ToBig5("連接埠或數據機發生錯誤。");
    default:
        return {};
    }
}

} // namespace platform
