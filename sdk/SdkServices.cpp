#include "sdk/SdkServices.h"

namespace sdk {

void InitServices() {}

}  // namespace sdk
