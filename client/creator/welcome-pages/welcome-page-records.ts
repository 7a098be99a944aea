import { ResultEnvelope } from '../../core/records/result-envelope';
import { VideoRecord } from '../shared/video-upload-flow';

export interface WelcomePage extends VideoRecord {
  id: string;
  content: string;
  isEnabled: boolean;
}

export interface WelcomePageAnswer extends ResultEnvelope {
  welcomePage?: WelcomePage;
}

export interface WelcomePagesAnswer extends ResultEnvelope {
  welcomePages?: WelcomePage[];
}

export interface UploadUrlAnswer extends ResultEnvelope {
  uploadUrl?: string;
}
