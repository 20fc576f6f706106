# SPDX-FileCopyrightText: 2026 Seed 165ac04d
# SPDX-License-Identifier: MIT
BEGIN {
  lidm = 500; oru = 600
  lidm += lidm * 0.24; oru += oru * 0.15
  print lidm " | " oru " | " (oru > lidm ? "Oruna" : "Lidmer")
}
