/*
 * Registers the platform's standard classes first and then the class info of each of the component
 * set's seven classes, so that a layout can create any of them by its class name.
 */
#include "setupctrls/Register.h"

#include "platform/core/ClassInfo.h"
#include "platform/controls/StandardClasses.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/SetupSupporter.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

void RegisterSetupCtrls() {
  RegisterStandardClasses();
  RegisterClass(TBoardImage::StaticClassInfo());
  RegisterClass(TBoardHighlight::StaticClassInfo());
  RegisterClass(TRadioPanel::StaticClassInfo());
  RegisterClass(TTwoJumper::StaticClassInfo());
  RegisterClass(TThreeJumper::StaticClassInfo());
  RegisterClass(TBaseAddress::StaticClassInfo());
  RegisterClass(TSetupSupporter::StaticClassInfo());
}
