/*
 * Runs a table of store folders and paths through virtualStoreCopyPath and compares the results as
 * text; an empty expected string means the path has no copy in the store.
 */
#include "virtual_store.h"

#include <gtest/gtest.h>

TEST(VirtualStoreCopyPath, IsThePathWithoutItsDriveUnderTheStore)
{
  const std::string store = "C:\\Users\\Spieler\\AppData\\Local";
  // With the store C:\Local, c:/Games/x.dll gives C:\Local\VirtualStore\Games\x.dll: the drive
  // goes and slashes become backslashes. Network, relative and bare drive paths give nothing.
  struct Case {
    const char* localAppData;
    const char* path;
    const char* copy;
  } cases[] = {
    {store.c_str(), "C:\\Program Files (x86)\\Spiel\\pixbridge.ini",
     "C:\\Users\\Spieler\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Spiel\\pixbridge.ini"},
    {"C:\\Local\\", "D:\\Spiel ä\\game.exe", "C:\\Local\\VirtualStore\\Spiel ä\\game.exe"},
    {"C:\\Local", "c:/Games/x.dll", "C:\\Local\\VirtualStore\\Games\\x.dll"},
    {store.c_str(), "\\\\server\\share\\game.exe", ""},
    {store.c_str(), "Spiel\\game.exe", ""},
    {store.c_str(), "C:game.exe", ""},
    {store.c_str(), "C:\\", ""},
    {"", "C:\\Spiel\\game.exe", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(virtualStoreCopyPath(c.localAppData, c.path), c.copy) << c.path;
}
