// The timing table: scaling works on a copy and reaches every field.

#include <gtest/gtest.h>

#include "app/timing.h"

namespace {

TEST(Timing, ScaledCopyLeavesTheTableAndKeepsAtLeastOneMillisecond)
{
    const velin::Timing base;
    const velin::Timing t = velin::Scaled(base, 0.001);
    EXPECT_EQ(t.ackWait, 2);           // 1501 * 0.001, rounded
    EXPECT_EQ(t.closeSettle, 1);       // 0.1 -> at least 1
    EXPECT_EQ(t.closeHangUpWait, 4);   // the last field is scaled too
    EXPECT_EQ(velin::Times().ackWait, 1501);
    velin::UseTimes(t);
    EXPECT_EQ(velin::Times().pollFast, 1);
    velin::ResetTimes();
    EXPECT_EQ(velin::Times().pollFast, 200);
}

} // namespace
