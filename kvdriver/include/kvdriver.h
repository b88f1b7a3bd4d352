#pragma once

// Everything the program calls in the device driver.
#include "BackupDataManager.h"
#include "CCallBack.h"
#include "CallBackType.h"
#include "Cleaners.h"
#include "DeviceOperations.h"
#include "DriverRecords.h"
#include "IDeviceManager.h"
#include "IPhoneScrubkit.h"
#include "ITask.h"
#include "MessageData.h"
#include "RecordData.h"
#include "WechatData.h"
