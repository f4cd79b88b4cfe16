// What single values and settings change in a request, beyond the two stations of the golden texts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "networks/networks.h"
#include "support/station.h"

namespace skypost::testing {
namespace {

struct detail_case {
  const http_network& network;
  void (*change)(settings_record& settings, LiveRecord& live);  // of the fully equipped station
  const char* holds;
  const char* lacks;
};

const detail_case DETAILS[] = {
    // clang-format off
    {WEDAAL_PUSH, [](auto&, auto& live) { std::strcpy(live.todaymaxgusttimestr, "---"); }, ";44.6;;-3.5;", "---"},
    {WEDAAL_PUSH, [](auto&, auto& live) { live.todaymaxgust10 = MISSING_VALUE; }, ";0.0;;;-3.5;", "03:33"},
    {IDOKEP, [](auto& settings, auto&) { settings.set_integer(idokep_enabled, 2); }, "\"https://pro.idokep.hu/sendws.php?user=idouser&", "automata"},
    {IDOKEP, [](auto& settings, auto&) { settings.set_integer(idokep_enabled, 3); }, "\"https://automata.idokep.hu/sendws.php?user=idouser&", "pro."},
    {WETTERARCHIV, [](auto&, auto& live) { live.last60mraintotal10 = MISSING_VALUE; }, "&temperatur=21.5&luftdruck=", "niederschlag"},
    {WETTERARCHIV, [](auto&, auto& live) { live.gust10 = MISSING_VALUE; }, "&windrichtung=225&feuchtigkeit=", "windstaerke"},
    {WETTERARCHIV, [](auto&, auto& live) { live.wind10 = MISSING_VALUE; }, "&windstaerke=10.0&", "-999"},
    {WINDIT, [](auto&, auto& live) { live.extratemp10[0] = MISSING_VALUE; }, "&ch=45&ws=", "&wt="},
    {SHNETZ, [](auto&, auto& live) { live.winddirstr[0] = '\0'; }, ";225;230;---;13.0;", "SW"},
    {SHNETZ, [](auto&, auto& live) { std::strcpy(live.winddirstr, "\"N&"); }, ";230;\\\"N%26;13.0;", "N&"},
    {WETTERRING, [](auto&, auto& live) { std::strcpy(live.winddirstr, "\"N&"); }, "&wind_dir=\\\"N%26&", "N&"},
    {WETTERRING, [](auto&, auto& live) { live.winddirstr[0] = '\0'; }, "&wind_dir=&sun_watt_c=457", "SW"},
    {WETTERRING, [](auto&, auto& live) { live.winddir = MISSING_VALUE; }, "=13.0&sun_watt_c=457", "wind_dir"},
    {WETTERRING, [](auto&, auto& live) { live.solar10 = 4565; }, "&sun_watt_c=457\"", "456"},
    {WETTERRING, [](auto&, auto& live) { live.todaymintemptime = 0; }, "&temp_d_min_t=0&temp_d_max=", "-999"},
    // clang-format on
};

TEST(HttpDetails, ChangeWhatTheyShould) {
  for (const detail_case& row : DETAILS) {
    settings_record settings;
    fill_settings(settings);
    LiveRecord live = fully_equipped_station();
    row.change(settings, live);
    const std::string text = composed(row.network, settings, live);
    EXPECT_NE(text.find(row.holds), std::string::npos) << text;
    EXPECT_EQ(text.find(row.lacks), std::string::npos) << text;
  }
}

class MeteoNews : public ::testing::Test {
 protected:
  std::string compose(const char* hardware, const char* platform) {
    const LiveRecord live = sparse_station();
    outgoing_text command;
    METEONEWS.compose(command, {settings_, live, now_, {platform, hardware}});
    return command.c_str();
  }

  void SetUp() override { fill_settings(settings_); }

  settings_record settings_;
  moment now_ = spring_morning();
};

TEST_F(MeteoNews, HasTheLoginInThePlainUrlOfAnNslu2) {
  EXPECT_EQ(
      compose("00:1A:2B:3C:4D:5E", "NSLU2"),
      "/usr/bin/wget -U nimbulog -t 4 -O /dev/stdout "
      "--post-data=\"time=2012-05-06+05%3A05%3A00&rh=57&tt=21.5\" "
      "\"http://00-1a-2b-3c-4d-5e:m%40t%3Ae%2Fo%25n\\$ws@meteonews.invalid\" 2>/dev/stdout | tail -n 1");
}

TEST_F(MeteoNews, KeepsTheLoginInOnePieceInTheUrl) {
  settings_.set_text(meteonews_mac, "us@er");
  settings_.set_text(meteonews_password, "\"?#&[];`\\");
  EXPECT_NE(compose("00:30:E0:00:01:05", "NSLU2").find("//us%40er:\\\"%3F%23%26%5B%5D%3B\\`\\\\@"),
            std::string::npos);
}

TEST_F(MeteoNews, TakesTheUserFromTheSettingsOnABoardWithAGenericAddress) {
  constexpr std::pair<const char*, const char*> CASES[] = {
      // the address, the user
      {"00:30:e0:00:01:05", "00-aa-bb-cc-dd-ee"},
      {"00:01:C0:04:C5:2E", "00-aa-bb-cc-dd-ee"},
      {"0E:AD:00:00:00:03", "00-aa-bb-cc-dd-ee"},
      {"00:30:E0:00:01:06", "00-30-e0-00-01-06"},
      {"", ""},
  };
  for (const auto& [hardware, user] : CASES)
    for (const char* const platform : {"X86", static_cast<const char*>(nullptr)})
      EXPECT_NE(compose(hardware, platform).find("--http-user=\"" + std::string(user) + "\" "),
                std::string::npos)
          << hardware;
}

TEST_F(MeteoNews, SendsTheTimeOfTheLastFullFiveMinutes) {
  constexpr std::pair<int, const char*> CASES[] = {
      {0, "+05%3A00%3A00"}, {4, "+05%3A00%3A00"}, {5, "+05%3A05%3A00"}, {59, "+05%3A55%3A00"}};
  for (const auto& [minute, sent] : CASES) {
    now_.utc.tm_min = minute;
    EXPECT_NE(compose("", "PLUG").find(sent), std::string::npos) << minute;
  }
}

}  // namespace
}  // namespace skypost::testing
