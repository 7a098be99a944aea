/** Where a video stands at the video service; only a ready one plays. */
export const VideoStatus = { None: 0, WaitingForUpload: 1, Processing: 2, Ready: 3, Failed: 4 } as const;
export type VideoStatus = (typeof VideoStatus)[keyof typeof VideoStatus];
