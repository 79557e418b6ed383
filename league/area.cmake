# The league stands on the engine: heaps, the address window, resources and loading.
target_link_libraries(league PUBLIC engine)
# The rating formulas, the career prices, offers and marquee tests and the
# accomplishment progress are single precision in a fixed order: no fused
# multiply-add, whatever the build's own flags say.
set_source_files_properties(
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_accomplishments.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_caps.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_money.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_marquee.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_offers.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/career/career_topics.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/teams/league_queries.cpp"
  "${PROJECT_SOURCE_DIR}/league/game_mode/season/draft_order.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/composite_grades.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/composite_ratings.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/league_rating_stats.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/overall_rating.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/rating_adjust.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/ratings/rating_scheme.cpp"
  "${PROJECT_SOURCE_DIR}/league/records/record_utils.cpp"
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
