# Whole-program tests start the built executable. The folder is set on the one
# source that needs it: that source builds apart from the unity batches, so
# the others stay the same text in every clone and hit the compiler cache.
set_source_files_properties("${PROJECT_SOURCE_DIR}/tests/shell/program_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/module_init_run_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/crowd_interest_services_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/whole_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/kzmatch_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/kzmatch_window_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/recorded_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/close_range_shot_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/close_range_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/match_sounds_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/crowd_loops_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/crowd_sound_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/commentary_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/menu_music_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/menu_data_set_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/front_end_path_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/spectator_game_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/hud_user_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/scorebug_text_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/instant_replay_game_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/no_scene_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/pressbook_viewer_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/featured_game_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/showcase_lineup_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/game_promo_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/portrait_capture_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/main/run/camera_menu_game_frame_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/arena_music_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/double_team_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/defence_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/director_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/event_history_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/substitution_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/event_listener_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/event_queries_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/possession_streaks_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/script_variables_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/rule_layer_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/reaction_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/guard_assignment_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/rematch_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/user_record_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/arena_spot_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/replay_recording_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/clip_store_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/action_replay_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/player_packages_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/flow_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/historic_look_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/named_players_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/camera_types_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/arena_models_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/body_contact_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/rating_views_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/highlight_reel_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/season_highs_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/season_promo_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/league_overlays_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/stat_queries_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/team_player_rows_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/excitement_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/faces_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/telemetry_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/overlay_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/signature_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/scorebug_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/overlay_tokens_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/court_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/venue_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/crowd_stand_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/highlight_packages_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/game_time_rows_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/player_group_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/player_jobs_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/player_models_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/portrait_capture_gl_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/shoe_commercial_gl_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/shoe_commercial_keys_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/hud_registry_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/hud_markers_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/screenshot_export_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/venue_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/subjects_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/clipboard_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/clipboard_scene_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/clipboard_text_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/panels_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/panels_text_gl_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/pressbook_game_test.cpp"
                            "${PROJECT_SOURCE_DIR}/tests/shell/match/missing_packages_game_test.cpp"
                            PROPERTIES COMPILE_DEFINITIONS "KZ_BINARY_DIR=\"${PROJECT_BINARY_DIR}\"")
# The recorded game and the shipped script source are read from the source tree.
set_property(SOURCE "${PROJECT_SOURCE_DIR}/tests/shell/match/recorded_game_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/shell/match/close_range_shot_test.cpp" APPEND PROPERTY
             COMPILE_DEFINITIONS "KZ_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
# So are the reference images of the fade's frame, the front end's path
# and the list menu's frame.
set_property(SOURCE "${PROJECT_SOURCE_DIR}/tests/shell/timed/screen_fade_frame_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/shell/main/run/front_end_path_frame_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/shell/main/run/spectator_game_frame_test.cpp"
             "${PROJECT_SOURCE_DIR}/tests/shell/main/run/menu_scene_frame_test.cpp" APPEND PROPERTY
             COMPILE_DEFINITIONS "KZ_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
# The window tests close the program's and kzmatch's windows through X11 on
# an Xvfb server.
find_library(KZ_X11_LIBRARY X11)
if(KZ_X11_LIBRARY)
  target_link_libraries(shell_tests PRIVATE ${KZ_X11_LIBRARY})
  set_property(SOURCE "${PROJECT_SOURCE_DIR}/tests/shell/program_test.cpp"
               "${PROJECT_SOURCE_DIR}/tests/shell/match/kzmatch_window_test.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
               "KZ_HAVE_X11=1")
endif()
# The boot-up, loader and module-initialisation tests build their packages
# with the project's writers.
target_link_libraries(shell_tests PRIVATE tools)
# The whole-game tests play through kzmatch's game harness and run the tool.
target_link_libraries(shell_tests PRIVATE kzmatch_game)
# The exported screenshot's JPEG image is read back with libjpeg.
target_link_libraries(shell_tests PRIVATE JPEG::JPEG)
add_dependencies(shell_tests kzmatch)
# Tests that need a process of their own: those that start the program
# (each its own entry, so they wait on their children side by side), the
# static objects' registration, made once per process, the timed
# callbacks' first use before any reset, and those that a
# module initialisation earlier in the process disturbs (it leaves the
# front-end cache, the controllers and the save devices in use).
set(KZ_OWN_PROCESS_TESTS
    MenuInputFrame.AKeyPressMovesTheSelectionAndSelectPushesTheNextScreen
    DialogFrame.AConfirmBoxOpenedByAMenuIsAnsweredByKeysAndTheMenuHearsItClose
    MenuKeyboardFrame.KeyDownAndUpPairsInTheEventQueueBecomeDownThenSelectWhosePushIsOnTopNextFrame
    MenuSceneFrame.ALayoutMenuIsBoundOnPushDrawnEveryFrameMovedByKeysAndUnboundOnPop
    MenuSceneFrame.ASelectMadeByKeysPlaysItsUiSoundOnTheDiskDriver
    MenuSceneFrame.ASelectNamingACascadeBeginsItsTransitionAndTheKeysMoveOverItsVisibleItems
    MenuSceneFrame.AScreensNodeAndItemRowsPutATeamSlotsLogoAndColourOnItsSceneInEveryFrame
    MenuSceneFrame.AListMenuOfFiveRowsMovedByTwoDownKeysDrawsItsHighlightOnRowTwo
    MenuSceneFrame.AScreensTextRowsWriteItsShownTextPartsEveryFrameAndTheMouseHoversItsButton
    KZMATCH_WINDOW.AWatchedGameEndsAsTheHeadlessOneWithItsPicturesTaken
    KZMATCH_WINDOW.ClosingTheWindowStopsTheGameWithTheBoxScoreSoFar
    KZMATCH_WINDOW.AMissingOrDamagedModelPackageEndsWithOneLineBeforePlay
    AudioFrames.ATestToneReachesTheDiskDriverLeftAndRight
    SequenceStreamFrames.TwoLinesOfABankFileJoinSampleExactOnTheDiskDriver
    StaticObjects.ControllersHearTheFrameNumberAndGetTheKeyboardMouseHub
    Wiring.ModuleInitialisationEndsItsStartUpPromptWithNoSlotChosen
    SERVICE_TABLES.AfterTheInstallersNoEntryOfABuiltSubsystemIsEmptyOrHoldsTheEmptyWorld
    SERVICE_TABLES.TheWalkFailsOnAnEmptiedEntryADroppedDefaultAndAStaleRow
    PORTRAIT_POPUP_WIRING.TheCapturesFramePollsUntilDoneAndAnExpiredPopupTimesOutOnce
    TimedCallbacksFirstUse.ResettingOneOwnerPreparesBoth
    THROW_IN_CATCH.TheFirstThrowInPassIsCaughtAndLivePlayResumes
    REACTIONS_MATCH.APlayerACallNamesShrugs
    REACTIONS_MATCH.AtTheEndOfTheGameWinnersAndLosersReact
    PLAY_HISTORY_MATCH.PassesCatchesAndTheHalfCourtCrossingAreInTheHistory
    DEFAULT_MATCH_PLAY.TheOpeningTipLinesThePlayersUpAtTheCentreCircle
    CLOSE_RANGE_SHOT.AHolderNearTheBasketLaysTheBallUpOrDunksAndItGoesInOrMisses
    CLOSE_RANGE_SHOT.AnApproachLayUpStartsFromCleanWordsAndReleases
    CLOSE_RANGE_GAME.InTheProgramsGameLayUpsAndDunksAreJudgedAndScoredAsTwos
    MATCH_SOUNDS_GAME.ADunksFirstSoundEventStartsItsMacroAndItsSamplesReachTheDiskDriver
    CROWD_LOOPS_GAME.AHomeBasketRaisesTheMomentumAndTheLoopsGetLouderOnTheDiskOutput
    CROWD_SOUND_GAME.TheArenasLoopsAreHeardThroughPlayAndSwellAfterAHomeBasket
    PA_GAME.TheScheduleBuildsThePaLookupAndAJerseyLineQueuedByItsNativeIsHeard
    CROWD_CUE_GAME.TheScheduleBindsTheCueTableAndACheerStartedByItsNativeIsHeard
    CROWD_RULES_GAME.TheAudioRulesCheerEachBasketAndSighAtAMiss
    CROWD_STAND_GAME.TheMatchFillsTheStandsShowsThemAndAnimatesThemInEveryFrame
    CROWD_STAND_GAME.CloseUpFansActWhileTheGamePlaysOnUnchanged
    CROWD_STAND_GAME.TheMatchupSetsHowFullTheArenaIsAndHowManySeatsShow
    CROWD_STAND_GAME.TheStartDressesTheFansInThePalettesColours
    CROWD_STAND_GAME.TheFarRowsAreDrawnFromTheAtlasBakedEachFrame
    CROWD_STAND_GAME.TheMatchRecordsCloseUpFansAndVendorsAndTheirRecordsPlayBack
    CROWD_STAND_GAME.VendorsWalkTheStadiumsRoutesAndComeBackToTheirFirstPoint
    CROWD_STAND_GAME.AHomeBasketLendsSpectatorsToTiedFansWhoCelebrateAndGoBack
    CROWD_STAND_GAME.TiedFansLeaveTheGameAsItIsHoweverTheCrowdDiffers
    COMMENTARY_GAME.AGenericLineAskedInTheProgramsGameIsHeardOnTheDiskDriverAndTheNextFollows
    COMMENTARY_GAME.TheRulesCallTheGamesLinesOnItsOwnEventsAndEachIsHeard
    COMMENTARY_GAME.ASeededGamePlaysTheSameFramesWhetherTheDeviceStallsOrRunsAhead
    COMMENTARY_GAME.ASeededGamePlaysTheSameWithItsCommentaryOrWithoutWhileItsBreaksPauseForTheLines
    MENU_MUSIC.ContextOnePlaysTheFirstPlaylistSongAtTheMenuMusicLevel
    MENU_MUSIC.AGameOpensTheMatchAudioScopeAndItsEndRestoresTheAudio
    MENU_MUSIC.TheFrontEndsExitShutsTheArenaMusicDownAndItsEntryResetsIt
    MENU_DATA_SET.EnteringTheMainMenuBindsTheNavBarItsLayoutNamesAndTheSelectIsHeard
    FRONT_END_PATH.TheKeyboardGoesFromTheTitleThroughTheCascadeAndTheSetUpToTipOffAndBack
    FRONT_END_PATH.AGamePadTakesTheSamePathWithAAndItsDirectionPad
    FRONT_END_PATH.TheMouseClicksIntoTheMenuAndOnPlaysIconThroughThePointerHook
    FRONT_END_PATH_960.AtAnotherSizeTheScreensFillTheWindowAndThePointerFindsTheRowsWhereTheyAreDrawn
    FRONT_END_PATH.ANewControllerSignsInOnTheTitleAndTheNameIsDrawn
    FRONT_END_PATH.ThePointerFocusesAKeyboardKeyAndAClickTypesIt
    FRONT_END_PATH.TheBracketScreenShowsTheLeaguesPlayoffsAndThePadMovesItsLitBox
    FRONT_END_PATH.TheKeyboardReachesTheReelMakerThroughTheMainMenusExtrasAndComesBack
    FRONT_END_PATH.ASavedReplayViewedFromTheMediaScreenPlaysItsMatchAndItsExitReturns
    FRONT_END_PATH.AGameSavedFromItsMatchIsViewedFromTheMediaScreenWithItsPlayersPosed
    FRONT_END_PATH.TheReelMakersPreviewCameraFollowsTheRecordedBallWhileTheReelPlays
    SPECTATOR_GAME.TheKeysPlayTwoGamesFromTheTitleToTheFinalBuzzerAndBackToTheSetUp
    SPECTATOR_GAME.APadPlaysAGameFromTheTitleToTheFinalBuzzerAndBackToTheSetUp
    INSTANT_REPLAY_GAME.ThePauseScreensRowOpensTheViewerWhichScrubsBackAndDrawsAndTheMatchResumes
    NO_SCENE_FRAME.TheTitlePageAndTheMainMenuWithoutTheirScenesSaySoOnScreen
    PRESSBOOK_VIEWER_FRAME.ASavedPressbookReachedByKeysFromTheMainMenuDrawsEachPageThroughItsCamera
    FEATURED_GAME.TheLauncherPushedFromTheTitlePlaysTeams513And514
    SHOWCASE_LINEUP_FRAME.ALineupFindsItsShippedSetPosesItsPlayersOnItsSpotsAndEndsWithTheFade
    GAME_PROMO_FRAME.APromoInTheMatchLoadsItsSidesAndPosesReachesItsShowAndClosesOnItsFinish
    GAME_PROMO_FRAME.AKindOnePromoRunsUnderItsMenuPlaysItsMusicAndEndsOnAKey
    PORTRAIT_CAPTURE_FRAME.APlayerAskedForOnTheFrontEndsFramesIsCapturedThroughItsMenuPlayer
    CAMERA_MENU_GAME.TheMatchLoadsTheStaticOverlaysAndThePauseRowOpensTheMenuWhoseSceneDrawsAndFollowsTheKeys
    MISSING_PACKAGES.EachPackageOfTheGameMissingOrDamagedInTurnStillLetsTheGameReachItsEnd
    ARENA_MUSIC_GAME.TheTipOffLinePlaysOnChannelZeroThroughArenaMusicBAndTheVocalSetCycles
    DOUBLE_TEAM_GAME.EveryTrapBindsADefenderAndNoHolderIsHeldAlone
    DEFENCE_GAME.BackCourtDefendersMayIdleAfterABasket
    DIRECTOR_GAME.FourSlotsBindAndRulesFireEveryPeriodWithoutChangingTheBoxScore
    EVENT_HISTORY_GAME.EveryMadeBasketsRuleNamesTheBoxScoresScorer
    SUBSTITUTION_GAME.EveryChangeFollowsTheSwapsItCounts
    EVENT_LISTENER_GAME.EveryPostedEventReachesTheListenerOnceAfterItsStoreAndTheRulesInTheSameOrder
    EVENT_QUERIES_GAME.TheQueriesAgreeWithTheGameAsItIsPlayed
    SUBJECTS_GAME.TheHoldersSubjectAndTheDefendingTeamsTextFollowTheGame
    PRESSBOOK_GAME.ARequestWithNoSubjectRunsOutAndNoPageIsFiled
    PRESSBOOK_GAME.AShotsReleaseFilesOnePageOfTheShooterWithItsCaptionCameraAndClip
    PRESSBOOK_GAME.ADunksPhotoEventFilesAPageThatTheSaveFetcherShows
    POSSESSION_STREAKS_GAME.EveryPossessionEndsAScoreOrAStop
    SCRIPT_VARIABLES_GAME.TheDefaultRulesCountTheGamesPossessionChangesAndTheFramesAdvanceTheTimers
    SCRIPT_VARIABLES_GAME.PlayerAndTeamRecordsFollowTheRosterTeamsPlaces
    SCRIPT_VARIABLES_GAME.TheTimeoutRulesTestTheFlagAndTheCounterInTheirConditions
    NAMED_PLAYERS_GAME.ANamedPlayerIsTheRostersRecordOutsideTheMatchAndHisMatchRecordWhilePlaying
    CAMERA_TYPES_GAME.TheRootsCameraIsTheDirectorsShotCameraOnceItsFirstShotStarts
    ARENA_MODELS_GAME.TheMatchBuildsPlacesDrawsAndReleasesItsRefereesAndCourtSideStaff
    ARENA_MODELS_GAME.TheDanceTeamIsBuiltDressedPlacedAndDrawnAndTheEndFreesIt
    ARENA_MODELS_GAME.AStreetGamesSpectatorsAreBuiltPosedEachFrameAndFreedAtTheEnd
    BODY_CONTACT_GAME.AShooterAndHisDefenderMeetInTheAirTheShotGoesAndBothComeOutFree
    BODY_CONTACT_GAME.AShotAfterThePlayersOwnPassStartsUnmarkedAndShootingFoulsGiveShots
    RATING_VIEWS_GAME.APlayersRatingRowsThroughHisPlayerValueAgreeWithTheRatingTable
    HIGHLIGHT_REEL_GAME.AThreeClipReelReadsThreeClipsAndItsNextClipWalkStopsAfterClipTwo
    SEASON_HIGHS_GAME.ARecordedGameIsTheClubsAndItsScorersSeasonHigh
    SEASON_PROMO_GAME.TheFirstBreaksPromoShowsTheFirstPromoGamesTeamsAndHandsTheBreakBack
    LEAGUE_OVERLAYS_GAME.TheOutcomeTokenAndTheStreakRowReadTheSeasonInAMatchFrame
    CLIPBOARD_GAME.TheSubstitutionMenuQueuesItsChoiceAndACalledTimeoutOpensAndClosesTheClipboard
    STAT_QUERIES_GAME.APlayersLastTwoGamesOfPointsAreTheSumAndTheMeanOfHisTwoBoxScoreLines
    TEAM_PLAYER_ROWS_GAME.EachClubsScoreRowIsItsBoxScoreAndEachPlayersHeightRowHisInches
    EXCITEMENT_GAME.LevelsRunsAndEachBreaksStoryFollowTheGameAsPlayed
    FACES_GAME.EveryOnCourtFaceBlinksAndItsPackedPoseComesBackWithinItsSteps
    TELEMETRY_GAME.TheMatchRecordsFromItsBeginAndItsEndSendsOneFile
    OVERLAY_GAME.ALowerThirdShownByNameLoadsIsDrawnEachFrameAndGoesTheUpdateAfterItsHide
    SIGNATURE_GAME.ACardsRequestPlaysTheShippedAutographOfADefaultPlayerIntoItsSlot
    SCOREBUG_GAME.TheMainGameScorebugComesInWithPlayCountsTheShotClockAndCarriesTheTimeoutPanel
    SCOREBUG_GAME.HorseShowsItsFieldsIntroThenEachMissedSetShotsLetterAndStopsAtTheEnd
    SCOREBUG_GAME.TwentyOneComesInForItsPlayerCountAndCuesEachScorer
    OVERLAY_TOKENS_GAME.TheScorebugsBarReadsTheLiveClockDigitByDigitAndThePeriod
    COURT_GAME.AMadeShotBendsARimAndTheStanchionsAndScoreboardFollowTheClocksAndScore
    COURT_GAME.AUsersBallHolderSeesRingsUnderHisNearestTeamMates
    VENUE_GAME.TheArenaLoadsTheStadiumItNamesAndItsScenesLightingFiguresAndBoardsHoldEveryFrame
    HIGHLIGHT_PACKAGES_GAME.AQueuedPackageOfTheGamesStoredCaptureStartsInADeadBallAndEnds
    GAME_TIME_ROWS_GAME.AtEachPeriodEndTimePlayedIsPeriodsTimesLengthAndThePhaseRunsInOrder
    RULE_LAYER_GAME.ATenthPointPostsAMilestoneAndTheArmedBoardCueFires
    PLAYER_PACKAGES_GAME.EveryPlayersHeadAndShoePackagesLoadAndTheirTexturesAreFound
    PLAYER_PACKAGES_GAME.EachPlayersNamePlateAndNumberAreBoundAndBothAreWrittenInHisSidesColours
    PLAYER_GROUP_GAME.TwoDefaultPlayersAreReadyAreDrawnBodiesThenHeadsAndTakeANewBodysGarments
    PLAYER_MODELS_GL_GAME.EveryOnCourtPlayerIsDrawnWhereHeStandsAndTheyMoveBetweenTwoFrames
    PLAYER_MODELS_GL_GAME.EveryOnCourtPlayerWearsHisSidesJerseyAndShortsDrawnFromTheirCloth
    HUD_REGISTRY_GL_GAME.EachEntryRunsInItsPassUnderItsViewFromTheMatchStartToItsEnd
    HUD_MARKERS_GL_GAME.AUsersPlayerOffThePictureHasAnArrowOnTheInsetLineInHisColour
    CLIPBOARD_SCENE_GAME.ACalledTimeoutLaysOutTheShippedSceneWhosePanelsAndSettingBarFollowTheUsersPresses
    CLIPBOARD_TEXT_GL_GAME.TheOpenClipboardPrintsItsClockTabAndPlayersAndPagedItsSettingNames
    PANELS_GAME.TheMatchStartsCounterIsLaidOutFromTheShippedLayoutAndStaysUp
    PANELS_GAME.InLivePlayTheOffencesShownPlayersAreRingedWithTheShippedModelInTheirColours
    PANELS_GAME.ADrillsHudStartLoadsTheShippedPackageAndItsEndUnloadsIt
    PANELS_GAME.UnderFiveSecondsTheClockGlowLightsItsShippedSceneThroughTheCamerasHook
    PANELS_GAME.TheCampTutorialStartsOnlyInACampGameItsTextPanelHoldsItsTextsAndACareerCutInPlaysUnderItsMenu
    PANELS_GAME.ALadderBattleStartsFromTheFrontEndsRecordItsIntroAndSeasonNativesRunAndACutInLeavesThroughItsMenu
    PANELS_GAME.ACutInTheRulesStartReachesItsMenuThroughTheMatchFramesAndLeavesThroughItsOwn
    PANELS_TEXT_GL_GAME.TheMatchStartsCounterPrintsItsShareAndTotal
    HUD_USER_GAME.APadsUserTakesAHomePlayerAndHisMatShowsUnderHimInHisColour
    SCOREBUG_TEXT_GAME.TheBarPrintsInLivePlayABasketChangesTheScoredSidesDigitsAndACaptionPrints
    SCREENSHOT_EXPORT_GL_GAME.AMatchFramesScreenshotCompressesOffTheMainThreadAndCompletesOnIt
    VENUE_GL_GAME.TheWorldPassDrawsTheStandsAndCullsTheSectionsThroughItsViewAndNothingWhenTheArenaMayNot
    PORTRAIT_CAPTURE_GL.APosedPlayerIsDrawnThroughThePortraitPassesIntoTheCaptureTexture
    PORTRAIT_CAPTURE_GL.ACapturedDefaultPlayerIsCompressedOnTheRequestThreadIntoTheFrontCacheTexture
    SHOE_COMMERCIAL_GL.AfterBeginTheFourCastMembersAreDrawnWhereTheirSlotsStandUntilTheClosingMenu
    SHOE_COMMERCIAL_GL.InAStreetVenueTheStreetShadowsRunFromItsStartToItsEnd
    SHOE_COMMERCIAL_KEYS.AConfirmOnTheClosingMenuEndsTheCommercialAndEverythingIsAsBefore
    PLAYER_JOBS_GAME.EveryOnCourtPlayersRigAndClothJobsRunEachFrameAndHisVerticesAreUploaded
    REACTION_GAME.AMadeBasketsShooterReactsAndOneMarkIsOffered
    MULTIANIM_A_WIRING.AFreeThrowSetsTheMatchEventSubjectUntilItsShotHitsTheRim
    REACTION_GAME.AShootersReactionFromATestCataloguePlaysOnPastTheThrowInSetUp
    GUARD_ASSIGNMENT_GAME.InLivePlayEveryDefendersRecordNamesHisManAndDefendersMayGoUpForRebounds
    GUARD_ASSIGNMENT_GAME.AfterEveryCatchTheDefenceGuardsTheNewHolderAsTheBall
    DEFAULT_MATCH_PLAY.TheFirstPossessionEndsInAShotFromWithinTheShootersRange
    DEFAULT_MATCH_PLAY.EveryThrowInGoesToTheInbounderItsRolesChoseWhoKeepsHisSpot
    DEFAULT_MATCH_PLAY.AWhistleThrowInIsTakenFromItsSpotBeyondTheLines
    DEFAULT_MATCH_PLAY.ANewPossessionBringsTheBallUpWithoutABackcourtWhistle
    DEFAULT_MATCH_PLAY.AThrownInBallNobodyCaughtIsInPlay
    DEFAULT_MATCH_PLAY.InLivePlayNoPlayerStraysFarOffTheCourt
    DEFAULT_MATCH_PLAY.AShotIsWorthThreeOnlyFromBeyondTheArc
    DEFAULT_MATCH_PLAY.TheHalfEndsALooseBallChaseAndTheThirdPeriodOpensWithAThrowInPass
    INTERCEPTION_MATCH.APassAcrossADefenderInItsLaneIsIntercepted
    INTERCEPTION_MATCH.ACaughtInterceptionIsAStealAndATurnover
    INTERCEPTION_MATCH.APassWideOfTheDefenderReachesItsReceiver
    PASS_REACTION_MATCH.ADefenderInReachOfAPassGoesForIt
    HALF_COURT_OFFENCE.AChosenPassIsThrownAndOptionThreesReceiverTakesOverAsHandler
    HALF_COURT_OFFENCE.TheDriveOptionTakesTheHandlerTowardTheBasket
    HALF_COURT_OFFENCE.ACaughtPassRunsTheCatchDecisionInFreePlay
    HALF_COURT_OFFENCE.TheFreeOffenceHandsOverToFreePlayUnlessAPlayerDrives
    HALF_COURT_OFFENCE.AStartedShotIsTakenFromWithinTheHoldersRange
    HALF_COURT_OFFENCE.ARequestedPassGoesToTheTeamMateInItsCourtSlot
    CONTEST_MATCH.AThreePointContestRunsFromItsStartToTheEndOfTheMatch
    CONTEST_MATCH.ADunkContestRunsItsTurnsIntoATieBreak
    CacheServices.CacheTexturesAreDeviceTexturesOverSlotBMemory
    Wiring.ABotScriptOnPortZeroReachesUserZeroThroughTheShellsServices
    Autosaves.ThePendingImageIsWrittenToItsEntry
    ProgramTest.ANewUserStartsRunsUntilSigtermAndAnotherInstanceLeavesAtOnce
    ProgramTest.UnderXvfbTheWindowOpensAndClosingItEndsTheProgramWithZero
    ProgramTest.SafeModeDeletesTheConfigurationBeforeItIsRead
    ProgramTest.AFatalSignalEndsTheProgramNonZeroAndSaysWhy
    ProgramTest.AnUnusableLockFolderIsReportedAndEndsNonZero
    ProgramTest.WithoutADisplayTheProgramSaysSoAndEndsNonZeroAtOnce
    ProgramTest.AStalePidInTheLockFileNeverEndsAStranger
    ProgramTest.AClosedTerminalEndsTheProgramAsSigtermDoesWithTheSettingsWritten
    ProgramTest.AnUnreadableConfigurationIsKeptAndTheProgramRunsOnDefaults
    ProgramTest.AnUnusableSavesFolderInTheSettingsKeyGivesWayToTheXdgFolder
    ProgramTest.SigtermDuringOrAfterStartUpEndsWithZeroAndTheSettingsWritten
    ProgramTest.AReadOnlyEmptyDataFolderIsReportedWithTheRealCause
    ModuleInitRun.WithNoPackagesTheMainLoopIsReachedInAFewPassesAndTheRosterFailureIsLoggedOnce
    ModuleInitRun.DamagedGlobalAndRosterPackagesFailToLoadAndStartUpGoesOn
    ModuleInitRun.TheDefaultRosterInstallsWithNoFallback
    ModuleInitRun.TheShippedDataSetLoadsThroughTheStartUpOrder
    ModuleInitRun.ASavedRosterIsReadBackAtTheNextStartAndADamagedOneIsRefusedAndKept
    ScreenCalls.InAMatchTheLandingAndFreeThrowStatesAndTheCamerasReachWhatTheShellHandedDown
    ScreenCalls.NoteTextsAreTextValuesAndThePlayEventsReachThePosters
    ScreenCalls.AKnockedBallIsASlapTheDirectorHearsAndTipsAreInstalled
    WHOLE_GAME.AFinishedGameEndsTheMatchAndTheLeagueRecordsIt
    WHOLE_GAME.TheMatchIsDrawnThroughACameraThatFramesTheHolderAndTheShot
    WHOLE_GAME.AFouledShooterShootsEachFreeThrowFromItsClip
    WHOLE_GAME.AHomeArenaWithAnOutsidePictureStillReachesTheTip
    WHOLE_GAME.ADefaultGameWithTwoMinutePeriodsEndsByTheRules
    WHOLE_GAME.StreetGamesRunToTheirEndThroughTheProgramsPath
    WHOLE_GAME.StreetGamesEndWithLooseBallsOneASideAndAHolderBehindTheBasket
    WHOLE_GAME.StreetGamesPlayOnPastTheShotClocksLength
    KZMATCH_TOOL.FlowPrintsEachStateAndAShortGameShowsItsSegmentsInOrder
    FLOW_GAME.TheProgramsGameWaitsForEachSegmentInOrder
    FLOW_GAME.ASkipPressEndsEachPregameStateAtItsSkipTime
    FLOW_GAME.AForcedPlayerViewShowsEachSidesFeaturedPlayerFirst
    FLOW_GAME.AScriptWithAStagedCameraSceneLoadsPlaysAndHandsTheActorsBack
    FLOW_GAME.AScriptWithTheFeaturedPlayersDunkAndJumperPlaysThemAndHandsTheActorsBack
    FLOW_GAME.ALaterGamesSingleModeHypeLoadsPlaysAndHandsTheActorsBack
    FLOW_GAME.ALaterGamesSingleModeAnthemLinesBothTeamsUpWithTheClockStoppedAndHandsThemBack
    HISTORIC_LOOK_GAME.TheCamerasColourEffectsApplyTheMatchupsLook
    RECORDED_GAME.TheTestBuildPlaysTheFramesTheReleaseBuildRecorded
    USER_RECORD_GAME.AHomeUsersWinIsInHisMatchRecord
    ARENA_SPOT_GAME.TheFocusFollowsItsTargetFrameByFrame
    REPLAY_RECORDING_GAME.EveryMatchFrameGoesIntoTheLiveDocumentAndTheEndFreesIt
    CLIP_STORE_GAME.AMadeBasketsPlayCaptureIsStoredOnTmpAndTheEndClosesTheStore
    ACTION_REPLAY_GAME.TheDirectorsRulesPlayAnActionReplayOfAMadeBasketWhileTheBallIsDead
    REMATCH.ASecondGameFromTheSameLeagueAndSeedReplaysTheFirst)
# The program's games that take a minute or more under the sanitizers
# (whole games and their kzmatch twins, games searched for a dunk, the front
# end's games on a software rasterizer): they start first, with minutes to
# run on a loaded machine.
set(KZ_LONG_TESTS WHOLE_GAME.ADefaultGameWithTwoMinutePeriodsEndsByTheRules
    SPECTATOR_GAME.TheKeysPlayTwoGamesFromTheTitleToTheFinalBuzzerAndBackToTheSetUp
    SPECTATOR_GAME.APadPlaysAGameFromTheTitleToTheFinalBuzzerAndBackToTheSetUp
    INSTANT_REPLAY_GAME.ThePauseScreensRowOpensTheViewerWhichScrubsBackAndDrawsAndTheMatchResumes
    MISSING_PACKAGES.EachPackageOfTheGameMissingOrDamagedInTurnStillLetsTheGameReachItsEnd
    DIRECTOR_GAME.FourSlotsBindAndRulesFireEveryPeriodWithoutChangingTheBoxScore
    POSSESSION_STREAKS_GAME.EveryPossessionEndsAScoreOrAStop
    SCRIPT_VARIABLES_GAME.TheDefaultRulesCountTheGamesPossessionChangesAndTheFramesAdvanceTheTimers
    DEFENCE_GAME.BackCourtDefendersMayIdleAfterABasket
    KZMATCH_TOOL.FlowPrintsEachStateAndAShortGameShowsItsSegmentsInOrder
    FLOW_GAME.TheProgramsGameWaitsForEachSegmentInOrder
    KZMATCH_WINDOW.AWatchedGameEndsAsTheHeadlessOneWithItsPicturesTaken
    CLOSE_RANGE_GAME.InTheProgramsGameLayUpsAndDunksAreJudgedAndScoredAsTwos
    MATCH_SOUNDS_GAME.ADunksFirstSoundEventStartsItsMacroAndItsSamplesReachTheDiskDriver
    PASS_REACTION_MATCH.ADefenderInReachOfAPassGoesForIt
    SUBSTITUTION_GAME.EveryChangeFollowsTheSwapsItCounts
    WHOLE_GAME.StreetGamesRunToTheirEndThroughTheProgramsPath
    WHOLE_GAME.StreetGamesEndWithLooseBallsOneASideAndAHolderBehindTheBasket
    WHOLE_GAME.StreetGamesPlayOnPastTheShotClocksLength
    REMATCH.ASecondGameFromTheSameLeagueAndSeedReplaysTheFirst
    STAT_QUERIES_GAME.APlayersLastTwoGamesOfPointsAreTheSumAndTheMeanOfHisTwoBoxScoreLines
    RULE_LAYER_GAME.ATenthPointPostsAMilestoneAndTheArmedBoardCueFires
    INTERCEPTION_MATCH.APassAcrossADefenderInItsLaneIsIntercepted
    HIGHLIGHT_PACKAGES_GAME.AQueuedPackageOfTheGamesStoredCaptureStartsInADeadBallAndEnds
    COURT_GAME.AMadeShotBendsARimAndTheStanchionsAndScoreboardFollowTheClocksAndScore
    EVENT_HISTORY_GAME.EveryMadeBasketsRuleNamesTheBoxScoresScorer)
# The service tables' walk reads the list kzservicetables writes from the
# areas' headers; it is written again when a header changes and compiled
# apart, as it includes every header that declares a table.
set(KZ_WALK_AREAS platform engine shell league gameplay stats render camera audio ui script presentation modes
                  frontend net online)
set(KZ_WALK_HEADERS "")
foreach(area IN LISTS KZ_WALK_AREAS)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${area}/*.h")
  list(APPEND KZ_WALK_HEADERS ${headers})
endforeach()
set(KZ_WALK_LIST "${PROJECT_BINARY_DIR}/generated/service_tables.cpp")
add_custom_command(OUTPUT "${KZ_WALK_LIST}"
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/generated"
                   COMMAND kzservicetables "${PROJECT_SOURCE_DIR}" "${KZ_WALK_LIST}" ${KZ_WALK_AREAS}
                   DEPENDS kzservicetables ${KZ_WALK_HEADERS}
                   COMMENT "Listing the service tables of the areas' headers" VERBATIM)
set_source_files_properties("${KZ_WALK_LIST}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON GENERATED ON)
target_sources(shell_tests PRIVATE "${KZ_WALK_LIST}")
